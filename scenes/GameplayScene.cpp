#include "scenes/GameplayScene.h"

#include "bus/AutoCallEvent.h"
#include "bus/BusHandler.h"
#include "bus/RCC_Modifier.h"
#include "menus/DynamicEnvironmentScript.h"
#include "menus/MusicPlayerScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/controls/TouchDrivingControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/FlagPresenter.h"
#include "platform/quality/ColorGrading.h"
#include "platform/render/Camera.h"
#include "platform/render/ChaseCamera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/vehicle/BrakeButton.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/weather/SkyAndWeather.h"
#include "play/DialogueManager.h"
#include "play/GameManager.h"
#include "play/TextTyper.h"
#include "play/Timer.h"
#include "play/UIBlinker.h"
#include "play/UiController.h"
#include "play/UserTutorialScript.h"
#include "scenes/HudBuilder.h"
#include "scenes/LevelCatalogue.h"
#include "services/RateUs_Panel.h"
#include "state/GameConfiguration.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Vec2;
using platform::ui::Anchor;
using Config = GameConfiguration;

using Ui = HudBuilder;

// The level the stored selection names, or the first one when the store names none.
const LevelEntry& SelectedEntry(const LevelCatalogue& catalogue) {
  const int mode = Config::GetIntegerKeyValue(Config::SelectedModeKey);
  const int level = Config::GetIntegerKeyValue(Config::ModeKey(Config::SelectedLevelKey));
  if (mode >= 0 && mode < static_cast<int>(catalogue.modes.size())) {
    const auto& levels = catalogue.modes[static_cast<std::size_t>(mode)].levels;
    if (level >= 0 && level < static_cast<int>(levels.size()))
      return levels[static_cast<std::size_t>(level)];
  }
  return catalogue.modes.front().levels.front();
}

struct ScreenButton {
  const char* name;
  const char* caption;
  void (GameManager::*operation)();
};

// A titled sheet with its buttons stacked at the bottom, beside the big banner.
GameObject& EndScreen(Ui& ui, GameObject& canvas, GameManager& gm, const std::string& name,
                      const std::string& title, std::initializer_list<ScreenButton> buttons) {
  const Anchor c = Anchor::Center();
  GameObject& screen = ui.Panel(name, canvas, false, PanelShape::Sheet);
  ui.Label("Title", screen, c, {0, -245}, {360, 56}, title).fontSize = 36;
  float y = 250 - 80 * static_cast<float>(buttons.size() - 1);
  for (const ScreenButton& b : buttons) {
    ui.Button(b.name, screen, c, {0, y}, b.caption, Bind(gm, b.operation), {320, 64});
    y += 80;
  }
  return screen;
}

void BuildEndScreens(Ui& ui, GameObject& canvas, GameManager& gm) {
  gm.PauseScreen = EndScreen(ui, canvas, gm, "PauseScreen", "Paused",
                             {{"ResumeButton", "Resume", &GameManager::ResumeLevel},
                              {"RestartButton", "Restart", &GameManager::Restartlevel},
                              {"HomeButton", "Home", &GameManager::Home}});
  gm.FailScreen = EndScreen(ui, canvas, gm, "FailScreen", "Level failed",
                            {{"RestartButton", "Restart", &GameManager::Restartlevel},
                             {"SkipLevelButton", "Skip level", &GameManager::SkipLevel},
                             {"HomeButton", "Home", &GameManager::Home}});
  gm.CompleteScreen = EndScreen(ui, canvas, gm, "CompleteScreen", "Level complete",
                                {{"NextButton", "Next", &GameManager::NextLevel},
                                 {"RestartButton", "Restart", &GameManager::Restartlevel},
                                 {"HomeButton", "Home", &GameManager::Home}});
}

// Five stars, then submit; a high rating goes on to the store page.
void BuildRatingPanel(Ui& ui, GameObject& panel) {
  const Anchor c = Anchor::Center();
  auto& rate = panel.AddComponent<RateUs_Panel>();
  ui.Label("Text", panel, c, {0, -200}, {360, 100}, "How do you like the ride?");
  for (int star = 1; star <= 5; ++star) {
    auto& button = ui.Button("Star" + std::to_string(star), panel, c, {(star - 3) * 72.0f, -60},
                             "*", nullptr, {64, 64});
    button.gameObject().AddComponent<platform::ui::Image>().Place(c, button.offset, button.size);
    button.AddListener([r = platform::Handle<RateUs_Panel>(rate), star] {
      if (r) r->review(star);
    });
    rate.starButtons.push_back(button);
  }
  auto& submit = ui.Button("SubmitButton", panel, c, {0, 170}, "Submit",
                           [r = platform::Handle<RateUs_Panel>(rate)] {
                             if (r) r->submit();
                           });
  submit.interactable = false;
  rate.submitbtn = submit;
  rate.closeBtn = ui.Button("CloseButton", panel, c, {0, 250}, "Later",
                            [r = platform::Handle<RateUs_Panel>(rate)] {
                              if (r) r->Cancel();
                            });
}

void BuildServiceScreens(Ui& ui, GameObject& canvas, GameManager& gm) {
  const Anchor c = Anchor::Center();
  auto offer = [&](const std::string& name, const std::string& text, const std::string& pay,
                   void (GameManager::*operation)()) -> GameObject& {
    GameObject& panel = ui.Panel(name, canvas);
    ui.Text(panel, text);
    ui.Button("PayButton", panel, c, {-130, 90}, pay, Bind(gm, operation), {240, 64});
    ui.Button("CloseButton", panel, c, {130, 90}, "No thanks",
              [p = platform::Handle<GameObject>(panel)] {
                if (p) p->SetActive(false);
              });
    return panel;
  };
  gm.WatchVideoScreen = offer("WatchVideoScreen", "Not enough coins. Watch a video for coins?",
                              "Watch video", &GameManager::WatchVideoToGetCoins);
  gm.WashServiceScreen =
      offer("WashServiceScreen", "Wash the bus for coins?", "Wash", &GameManager::WashBus);
  gm.FuelBuyScreen =
      offer("FuelBuyScreen", "Fill the tank for coins?", "Refuel", &GameManager::RefillBus);
  gm.SettingsScreen = ui.Panel("SettingsScreen", canvas);
  gm.SkipLevelScreen = ui.Panel("SkipLevelScreen", canvas);
  gm.RateUsScreen = ui.Panel("RateUsScreen", canvas, false, PanelShape::Sheet);
  BuildRatingPanel(ui, *gm.RateUsScreen);
}

// Pedals bottom right, steering bottom left, the horn above the pedals.
void BuildDrivingControls(Ui& ui, GameObject& hud, GameManager& gm) {
  GameObject& controls = ui.Layer("Controls", hud);
  auto& touch = controls.AddComponent<platform::TouchDrivingControls>();
  touch.left =
      ui.Button("LeftButton", controls, Anchor::BottomLeft(), {90, -80}, "<", nullptr, {120, 100});
  touch.right = ui.Button("RightButton", controls, Anchor::BottomLeft(), {230, -80}, ">", nullptr,
                          {120, 100});
  touch.gas = ui.Button("GasButton", controls, Anchor::BottomRight(), {-90, -90}, "Gas", nullptr,
                        {120, 130});
  auto& brake = ui.Button("BrakeButton", controls, Anchor::BottomRight(), {-230, -80}, "Brake",
                          nullptr, {130, 100});
  gm.breakBtn = brake.gameObject().AddComponent<platform::BrakeButton>();
  ui.Button("HornButton", controls, Anchor::BottomRight(), {-90, -240}, "Horn",
            Bind(gm, &GameManager::Horn), {120, 70});
}

// A caption and the value beside it, at the top left.
platform::ui::Label& ReadOut(Ui& ui, GameObject& hud, const std::string& caption, float y,
                             const std::string& value) {
  ui.Label(caption + "Caption", hud, Anchor::TopLeft(), {90, y}, {160, 40}, caption);
  return ui.Label(caption + "Text", hud, Anchor::TopLeft(), {220, y}, {100, 40}, value);
}

void BuildHud(Ui& ui, GameObject& canvas, GameManager& gm, const LevelEntry& level) {
  GameObject& hud = ui.Layer("HUD", canvas);
  ui.Button("PauseButton", hud, Anchor::TopRight(), {-60, 50}, "||",
            Bind(gm, &GameManager::LevelPause), {80, 64});
  auto& music = ui.Button("MusicButton", hud, Anchor::TopRight(), {-160, 50}, "",
                          Bind(gm, &GameManager::MP3Player), {80, 64});
  ui.Image("Icon", music.gameObject(), Anchor::TopRight(), {-160, 50}, {40, 40}).color = {1, 0.85f,
                                                                                          0.3f, 1};
  gm.Musicbtn = music.gameObject();
  BuildDrivingControls(ui, hud, gm);
  gm.fuelText = ReadOut(ui, hud, "Fuel", 40, "100");
  gm.PassengersText = ReadOut(ui, hud, "Passengers", 90, "0");
  auto& bar = ui.Image("ParkingBar", hud, Anchor::Top(), {0, 110}, {400, 24});
  bar.color = {0.2f, 0.8f, 0.3f, 1};
  bar.SetFillAmount(0);
  gm.ParkingBar = bar;
  bar.gameObject().AddComponent<UIBlinker>();
  bar.gameObject().SetActive(false);  // the stops show it while the bus parks

  auto& timer = hud.AddComponent<Timer>();
  timer.TimeText = ui.Label("TimeText", hud, Anchor::Top(), {0, 50}, {160, 48});
  timer.TargetTime = level.levelTime;
  timer.PasueTime = false;
  timer.onCountDownEnd.AddListener([] {
    if (GameManager::instance && !GameManager::GameOver) GameManager::instance->LevelFailed();
  });
}

// The bus's music player sits beside the level controller, which stops it when the level ends.
void BuildMusicPlayer(Ui& ui, GameObject& canvas, GameManager& gm) {
  GameObject& controller = gm.gameObject();
  controller.AddComponent<platform::AudioSource>();
  auto& player = controller.AddComponent<MusicPlayerScript>();
  for (const char* track : {"bus_radio_1", "bus_radio_2", "bus_radio_3"})
    player.musicClips.push_back(platform::MakeClip(track, 90));
  player.Playbtn = platform::ui::MakeSprite("music_play");
  player.Pausebtn = platform::ui::MakeSprite("music_pause");

  GameObject& panel =
      ui.Box("Mp3PlayerPanel", canvas, Anchor::TopRight(), {-260, 170}, {420, 150}).gameObject();
  auto bind = [p = platform::Handle<MusicPlayerScript>(player)](void (MusicPlayerScript::*op)()) {
    return [p, op] {
      if (!p) return;
      (p.get()->*op)();
      p->SetVolume();
    };
  };
  auto& playPause = ui.Button("PlayPauseButton", panel, Anchor::TopRight(), {-260, 150}, "",
                              bind(&MusicPlayerScript::PlayPauseMusic), {80, 80});
  player.playPauseBtn = playPause.gameObject().AddComponent<platform::ui::Image>();
  player.playPauseBtn->sprite = player.Playbtn;
  player.playPauseBtn->Place(playPause.anchor, playPause.offset, playPause.size);
  ui.Button("PrevButton", panel, Anchor::TopRight(), {-380, 150}, "<",
            bind(&MusicPlayerScript::PrevTrack), {80, 80});
  ui.Button("NextButton", panel, Anchor::TopRight(), {-140, 150}, ">",
            bind(&MusicPlayerScript::NextTrack), {80, 80});
  auto& cat = ui.Image("DancingCat", panel, Anchor::TopRight(), {-260, 220}, {64, 64});
  auto& dance = cat.gameObject().AddComponent<platform::Animator>();
  dance.SetEnabled(false);
  player.DancingcatAnimator = dance;
  gm.Mp3PlayerPanel = panel;
}

// Flat streets to drive on; the level roots add what stands on them.
void BuildGround(platform::Scene& scene) {
  GameObject& ground = scene.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<platform::BoxCollider>().size = {600, 1, 600};
}

// The camera that follows the bus, and the one that watches the soap wash.
// The driving camera follows on a spring rather than riding on the bus; its ChaseCamera's
// CycleView() is what a HUD camera button calls. Both wear the colour grading the settings chose.
void BuildCameras(platform::Scene& scene, GameObject& bus, BusHandler& handler) {
  const bool graded = Config::GetIntegerKeyValue(Config::CameraEffectKey) == 1;
  GameObject& chase = scene.CreateObject("DrivingCamera");
  chase.AddComponent<platform::ChaseCamera>().target = bus;
  handler.rccCamera = chase.AddComponent<platform::Camera>();
  chase.AddComponent<platform::ColorGrading>().SetEnabled(graded);
  GameObject& wash = scene.CreateObject("WashCamera");
  auto& framing = wash.AddComponent<platform::ChaseCamera>();
  framing.target = bus;
  framing.view = platform::ChaseCamera::View::Framing;
  auto& washCamera = wash.AddComponent<platform::Camera>();
  washCamera.SetEnabled(false);
  wash.AddComponent<platform::ColorGrading>().SetEnabled(graded);
  handler.WashCamera = washCamera;
}

// The player's bus: body, vehicle controller, hub and the zone handler, tied to the HUD.
void BuildBus(Ui& ui, platform::Scene& scene, GameManager& gm, GameObject& canvas) {
  GameObject& bus = scene.CreateObject("Bus");
  bus.SetTag("Player");
  auto& body = bus.AddComponent<platform::Rigidbody>();
  body.mass = 12000;
  body.centerOfMass = {0, 0.7f, 0};  // low, where the chassis and engine sit
  auto& shell = bus.AddComponent<platform::BoxCollider>();
  shell.size = {2.5f, 2.8f, 11.5f};
  shell.center = {0, 1.9f, 0};
  bus.AddComponent<platform::Animator>();
  auto& vehicle = bus.AddComponent<platform::VehicleController>();
  auto& hub = bus.AddComponent<RCC_Modifier>();
  GameObject& door = scene.CreateObject("Door", &bus);
  door.transform().SetLocalPosition({1.6f, 0, 4.5f});
  hub.doors.push_back(door);
  GameObject& line = scene.CreateObject("GuidanceLine");
  line.AddComponent<platform::LineRenderer>();
  line.SetActive(false);
  hub.PathObject = line;
  vehicle.onFuelConsumed.push_back([h = platform::Handle<RCC_Modifier>(hub)] {
    if (h) h->Fuel();
  });

  auto& handler = bus.AddComponent<BusHandler>();
  GameObject& hud = *canvas.FindChild("HUD");
  handler.Controls = hud.FindChild("Controls");
  handler.coinsTxt = &ReadOut(ui, hud, "Coins", 140, "0");
  handler.Message = ui.Label("MessageText", hud, Anchor::Top(), {0, 230}, {700, 50});
  BuildCameras(scene, bus, handler);
  gm._Player = bus;
}

// A random weather and season for the level, picked when the level start shows the system.
void BuildWeather(platform::Scene& scene, GameManager& gm) {
  GameObject& weather = scene.CreateObject("WeatherSystem");
  weather.AddComponent<platform::weather::SkyAndWeather>();
  auto& change = weather.AddComponent<DynamicEnvironmentScript>();
  weather.AddComponent<AutoCallEvent>().ActivatedEvent.AddListener(
      [c = platform::Handle<DynamicEnvironmentScript>(change)] {
        if (c) c->ChangeWeather();
      });
  weather.SetActive(false);
  gm.WeatherSystem = weather;
}

// The objective comes back as a line of dialogue once driving starts, so that the info button
// can show it again.
void BuildObjectiveScreen(Ui& ui, GameObject& canvas, GameManager& gm, TextTyper& typer,
                          DialogueManager& dialogue, const LevelEntry& level) {
  GameObject& screen = ui.Panel("ObjectiveScreen", canvas, false, PanelShape::Sheet);
  ui.Label("Title", screen, Anchor::Center(), {0, -245}, {360, 56}, "Objective").fontSize = 36;
  typer.TextObj = ui.Label("ObjectiveText", screen, Anchor::Center(), {0, -40}, {360, 300});
  typer.TextObj->fontSize = 24;
  typer.typingDelay = 0.03f;
  auto& ok = ui.Button("OkButton", screen, Anchor::Center(), {0, 250}, "OK",
                       Bind(gm, &GameManager::Init), {320, 64});
  ok.AddListener([d = platform::Handle<DialogueManager>(dialogue), line = level.objective] {
    if (d) d->ShowDialogue(line);
  });
  gm.ObjectiveScreen = screen;
}

DialogueManager& BuildDialogue(Ui& ui, platform::Scene& scene, GameObject& canvas) {
  GameObject& panel = scene.CreateObject("DialoguePanel", &canvas);
  panel.AddComponent<platform::Animator>();
  GameObject& box = ui.Box("Box", panel, Anchor::Bottom(), {0, -110}, {560, 150}).gameObject();
  panel.AddComponent<platform::FlagPresenter>().target = box;
  auto& dialogue = scene.CreateObject("DialogueManager", &canvas).AddComponent<DialogueManager>();
  dialogue.DialoguePanel = panel;
  dialogue.dialogueTxt = ui.Label("DialogueText", box, Anchor::Bottom(), {0, -100}, {500, 110});
  dialogue.closeBtn =
      ui.Button("CloseButton", box, Anchor::Bottom(), {250, -160}, "X", nullptr, {48, 48});
  dialogue.InfoBtn =
      ui.Button("InfoButton", canvas, Anchor::TopLeft(), {60, 200}, "i", nullptr, {64, 64});
  dialogue.InfoBtn->gameObject().SetActive(false);
  dialogue.StayDuration = 4;
  return dialogue;
}

// Each hint is tapped to move on to the next.
void BuildTutorial(Ui& ui, GameObject& canvas, GameManager& gm, UserTutorialScript& tutorial) {
  GameObject& steps = ui.Layer("Tutorial", canvas);
  const char* hints[] = {"Press the pedal to drive", "Stop in the bus stop's zone",
                         "Open the doors to let passengers board"};
  for (int i = 0; i < 3; ++i) {
    auto& hint = ui.Button("Step" + std::to_string(i + 1), steps, Anchor::Top(), {0, 170}, hints[i],
                           Bind(gm, &GameManager::UserGuidence), {600, 56});
    hint.gameObject().SetActive(false);
    tutorial.ObjectsArray.push_back(hint.gameObject());
  }
}

void BuildHudController(Ui& ui, platform::Scene& scene, GameObject& canvas, GameManager& gm) {
  auto& hud = scene.CreateObject("UiController", &canvas).AddComponent<UiController>();
  // The level controller's screens carry the flows; this controller only adds warnings, the
  // fader, the engine picture and the rating panel's return to the complete screen.
  hud.GameCompletePanel = gm.CompleteScreen;
  hud.RateUSPanel = gm.RateUsScreen;
  auto& warning = ui.Label("WarningText", canvas, Anchor::Top(), {0, 280}, {700, 50});
  warning.color = {1, 0.3f, 0.2f, 1};
  warning.gameObject().SetActive(false);
  hud.WarningTxt = warning;
  auto& fader = ui.Image("Fader", canvas, Anchor::Center(), {}, {1280, 720});
  fader.fillsScreen = true;
  fader.color = platform::ui::Color::Black();
  fader.gameObject().AddComponent<platform::Animator>();
  fader.gameObject().SetActive(false);
  hud.faderScreen = fader;
  hud.engineStart = platform::ui::MakeSprite("engine_start");
  hud.engineOff = platform::ui::MakeSprite("engine_off");
  auto& engineButton = ui.Image("EngineButton", canvas, Anchor::BottomLeft(), {90, -200}, {72, 72});
  engineButton.color = {0.75f, 0.75f, 0.8f, 1};
  hud.enigineOnOffButton = engineButton;
}

}  // namespace

platform::SceneBuilder GameplaySceneBuilder(std::filesystem::path dataDir) {
  return [dataDir](platform::Scene& scene) {
    const LevelCatalogue& catalogue = SharedLevelCatalogue(dataDir);
    const LevelEntry& level = SelectedEntry(catalogue);
    Ui ui(scene);

    GameObject& controller = scene.CreateObject("GameManager");
    auto& typer = controller.AddComponent<TextTyper>();
    auto& tutorial = controller.AddComponent<UserTutorialScript>();
    auto& gm = controller.AddComponent<GameManager>();
    gm.TotalTask = level.taskCount;
    gm.Gamelevels = BuildCatalogueObjects(scene, catalogue, &scene.CreateObject("Levels"));

    BuildGround(scene);
    BuildWeather(scene, gm);

    GameObject& canvas = scene.CreateObject("Canvas");
    BuildHud(ui, canvas, gm, level);
    BuildBus(ui, scene, gm, canvas);
    BuildTutorial(ui, canvas, gm, tutorial);
    DialogueManager& dialogue = BuildDialogue(ui, scene, canvas);
    // Later siblings draw on top: screens over the HUD, the loading screen over everything.
    BuildObjectiveScreen(ui, canvas, gm, typer, dialogue, level);
    BuildServiceScreens(ui, canvas, gm);
    BuildMusicPlayer(ui, canvas, gm);
    BuildEndScreens(ui, canvas, gm);
    BuildHudController(ui, scene, canvas, gm);
    GameObject& loading = ui.Panel("LoadingScreen", canvas);
    ui.Label("Text", loading, Anchor::Center(), {}, {400, 60}, "Loading...");
    gm.LoadingScreen = loading;
  };
}

void BuildGameplayScene(platform::Scene& scene) {
  GameplaySceneBuilder(DefaultDataDir())(scene);
}

}  // namespace scenes
