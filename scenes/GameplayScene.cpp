/*
 * Builds the scene a level is driven in: ground, weather and sounds, the canvas with its HUD and
 * screens, and the bus with its cameras. GameplaySceneBuilder looks up the selected level and runs
 * the Build functions in an order they depend on, because later ones find objects by name, or read
 * GameManager fields, that earlier ones made. GameManager is the hub: screens and read-outs are
 * stored in its fields, and buttons are bound to its operations. Many other callbacks hold a
 * Handle and test it before use, so they do nothing once their target is gone.
 */
#include "scenes/GameplayScene.h"

#include "art/Palette.h"
#include "art/icons/Icons.h"
#include "art/music/Music.h"
#include "art/sound/Ambience.h"
#include "art/sound/BusSounds.h"
#include "bus/AutoCallEvent.h"
#include "bus/BusHandler.h"
#include "bus/RCC_Modifier.h"
#include "menus/DynamicEnvironmentScript.h"
#include "menus/MusicPlayerScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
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
#include "play/EndScreenStats.h"
#include "play/GameManager.h"
#include "play/HudGauges.h"
#include "play/TextTyper.h"
#include "play/Timer.h"
#include "play/UIBlinker.h"
#include "play/UiController.h"
#include "play/UserTutorialScript.h"
#include "scenes/HudBuilder.h"
#include "scenes/LevelCatalogue.h"
#include "scenes/SettingsSheet.h"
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
  // Stored numbers may be out of range or negative; -1 cast to std::size_t would be a huge index,
  // so the sign is tested first. Whatever falls outside goes to the first level of the first mode,
  // which the catalogue must therefore have.
  if (mode >= 0 && mode < static_cast<int>(catalogue.modes.size())) {
    const auto& levels = catalogue.modes[static_cast<std::size_t>(mode)].levels;
    if (level >= 0 && level < static_cast<int>(levels.size()))
      return levels[static_cast<std::size_t>(level)];
  }
  return catalogue.modes.front().levels.front();
}

// One row of an end screen's button table. The operation is an unbound member pointer; EndScreen
// binds it to the GameManager it is given.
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
  // y grows downwards, and the start is chosen so that the last button stands at 250: three
  // buttons stand at 90, 170 and 250. A further button thus pushes the stack up, towards the text
  // above it.
  float y = 250 - 80 * static_cast<float>(buttons.size() - 1);
  for (const ScreenButton& b : buttons) {
    ui.Button(b.name, screen, c, {0, y}, b.caption, Bind(gm, b.operation), {320, 64});
    y += 80;
  }
  return screen;
}

// A caption and its value on one line of an end screen's summary.
platform::ui::Label& StatRow(Ui& ui, GameObject& screen, const std::string& name,
                             const std::string& caption, float y) {
  const Anchor c = Anchor::Center();
  ui.Label(name + "Caption", screen, c, {-80, y}, {200, 36}, caption).fontSize = 22;
  auto& value = ui.Label(name + "Text", screen, c, {110, y}, {150, 36}, "");
  value.fontSize = 24;
  return value;
}

// The settings, from the pause screen: the same sheet as the menu's, over the pause sheet. Its
// controllers apply the stored choices when it first opens; the camera effect grades the
// driving camera.
void BuildPauseSettings(Ui& ui, GameObject& canvas, GameManager& gm) {
  GameObject& pause = *gm.PauseScreen;
  // The controllers object starts at the scene's root because BuildSettingsSheet needs it before
  // the panel exists; it moves under the panel afterwards, so it is active only while the sheet
  // is.
  GameObject& controllers = ui.scene().CreateObject("SettingsControllers");
  SettingsSheet sheet = BuildSettingsSheet(ui, canvas, controllers);
  controllers.SetParent(&sheet.panel);
  sheet.close.AddListener(ShowAction(sheet.panel, false));
  // The camera is there only once BuildBus has run; without it the sheet is still built, with
  // camEffect left as it was.
  if (GameObject* camera = ui.scene().Find("DrivingCamera"))
    sheet.graphics.camEffect = camera->GetComponent<platform::ColorGrading>();
  gm.SettingsScreen = sheet.panel;
  // One step of 80 above Resume, which stands at 90 in the stack of three, hence 10.
  ui.WithIcon(ui.Button("SettingsButton", pause, Anchor::Center(), {0, 10}, "Settings",
                        ShowAction(sheet.panel, true), {320, 64}),
              art::icons::Icon("gear"));
}

void BuildEndScreens(Ui& ui, GameObject& canvas, GameManager& gm, const LevelEntry& level) {
  // All three sheets exist before BuildPauseSettings, which adds a button to the pause sheet and,
  // coming later on the canvas, lays the settings over it.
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

  BuildPauseSettings(ui, canvas, gm);
  // A paused player is reminded where the route goes.
  auto& reminder = ui.Label("ObjectiveText", *gm.PauseScreen, Anchor::Center(), {0, -130},
                            {340, 150}, level.objective);
  reminder.fontSize = 20;
  reminder.color = art::palette::inkSoft;

  // Skipping a level takes a video, which may not be ready yet.
  auto& skip = *gm.FailScreen->FindChild("SkipLevelButton")->GetComponent<platform::ui::Button>();
  // EndScreen bound this button straight to SkipLevel. That listener has to go first, or a tap
  // would skip the level without the video. The prompt is looked up on the canvas, so
  // BuildServiceScreens must have run.
  skip.RemoveAllListeners();
  skip.AddListener(RewardedVideoPrompt::Asking(
      *canvas.FindChild("NoVideoPanel")->GetComponent<RewardedVideoPrompt>(),
      Bind(gm, &GameManager::SkipLevel)));

  // Two EndScreenStats sit on the canvas, one for each outcome, told apart by `screen` and
  // `completed`. The failed one is given only a reason, time and passengers, so its stars, fares
  // and coins stay unset.
  auto& done = canvas.AddComponent<EndScreenStats>();
  done.screen = gm.CompleteScreen;
  GameObject& complete = *gm.CompleteScreen;
  done.starEarned = art::icons::Icon("star");
  done.starMissing = art::icons::Icon("star_empty");
  // The stars stand at x -70, 0 and 70 and are stored from left to right; each starts with the
  // missing picture.
  for (int i = 0; i < 3; ++i) {
    auto& star = ui.Image("Star" + std::to_string(i + 1), complete, Anchor::Center(),
                          {-70.0f + 70 * static_cast<float>(i), -175}, {60, 60});
    star.sprite = done.starMissing;
    done.stars.emplace_back(star);
  }
  done.timeText = StatRow(ui, complete, "Time", "Time", -112);
  done.passengersText = StatRow(ui, complete, "Passengers", "Passengers", -72);
  done.faresText = StatRow(ui, complete, "Fares", "Fares", -32);
  done.coinsText = StatRow(ui, complete, "Coins", "Coins earned", 8);

  auto& failed = canvas.AddComponent<EndScreenStats>();
  failed.screen = gm.FailScreen;
  failed.completed = false;
  GameObject& fail = *gm.FailScreen;
  failed.reasonText = ui.Label("ReasonText", fail, Anchor::Center(), {0, -170}, {360, 44}, "");
  failed.reasonText->color = art::palette::danger;
  failed.timeText = StatRow(ui, fail, "Time", "Time", -100);
  failed.passengersText = StatRow(ui, fail, "Passengers", "Passengers", -60);
}

// Five stars, then submit; a high rating goes on to the store page.
void BuildRatingPanel(Ui& ui, GameObject& panel) {
  const Anchor c = Anchor::Center();
  auto& rate = panel.AddComponent<RateUs_Panel>();
  rate.unlitStar = art::icons::Icon("rating_star");
  rate.litStar = art::icons::Icon("rating_star", art::palette::ink);
  ui.Label("Text", panel, c, {0, -200}, {360, 100}, "How do you like the ride?");
  // Ratings run from 1 to 5 while starButtons is indexed from 0 to 4. Star 3 is the middle one at
  // x 0, with star 1 at -144 and star 5 at 144.
  for (int star = 1; star <= 5; ++star) {
    // The rating panel lights a star by its face's colour.
    auto& button = ui.IconButton("Star" + std::to_string(star), panel, c, {(star - 3) * 72.0f, -60},
                                 {64, 64}, rate.unlitStar, nullptr);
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

// The prompt for a missing video is made first, since the coins offer wraps its action in it; the
// fail screen later finds the same prompt on the canvas.
void BuildServiceScreens(Ui& ui, GameObject& canvas, GameManager& gm) {
  const Anchor c = Anchor::Center();
  RewardedVideoPrompt& noVideo = ui.NoVideoPrompt(canvas);
  // Builds one question with a button that acts and one that declines. The first runs only the
  // action it is given; the second hides the panel. The lambda captures by reference and is not
  // kept past this function.
  auto offer = [&](const std::string& name, const std::string& text, const std::string& pay,
                   std::function<void()> action) -> GameObject& {
    GameObject& panel = ui.Panel(name, canvas);
    ui.Text(panel, text);
    ui.Button("PayButton", panel, c, {-130, 90}, pay, std::move(action), {240, 64});
    ui.Button("CloseButton", panel, c, {130, 90}, "No thanks",
              [p = platform::Handle<GameObject>(panel)] {
                if (p) p->SetActive(false);
              });
    return panel;
  };
  gm.WatchVideoScreen =
      offer("WatchVideoScreen", "Not enough coins. Watch a video for coins?", "Watch video",
            RewardedVideoPrompt::Asking(noVideo, Bind(gm, &GameManager::WatchVideoToGetCoins)));
  gm.WashServiceScreen = offer("WashServiceScreen", "Wash the bus for coins?", "Wash",
                               Bind(gm, &GameManager::WashBus));
  gm.FuelBuyScreen = offer("FuelBuyScreen", "Fill the tank for coins?", "Refuel",
                           Bind(gm, &GameManager::RefillBus));
  gm.SkipLevelScreen = ui.Panel("SkipLevelScreen", canvas);
  gm.RateUsScreen = ui.Panel("RateUsScreen", canvas, false, PanelShape::Sheet);
  BuildRatingPanel(ui, *gm.RateUsScreen);
}

// Where the thumbs are: steering bottom left, the pedals bottom right with the horn and the
// doors above them; the dials beside the thumbs, clear of the bus.
void BuildDrivingControls(Ui& ui, GameObject& hud, GameManager& gm) {
  GameObject& controls = ui.Layer("Controls", hud);
  auto& touch = controls.AddComponent<platform::TouchDrivingControls>();
  const Anchor left = Anchor::BottomLeft(), right = Anchor::BottomRight();
  // The wheel lies over the same corner as the two steering buttons, so each way of steering has a
  // layer of its own that TouchDrivingControls gets as a group.
  GameObject& buttons = ui.Layer("SteeringButtons", controls);
  touch.buttonGroup = buttons;
  touch.left = ui.IconButton("LeftButton", buttons, left, {75, -95}, {120, 130},
                             art::icons::Icon("left"), nullptr);
  touch.right = ui.IconButton("RightButton", buttons, left, {215, -95}, {120, 130},
                              art::icons::Icon("right"), nullptr);
  GameObject& wheel = ui.Layer("Wheel", controls);
  touch.wheelGroup = wheel;
  touch.wheel = ui.IconButton("SteeringWheel", wheel, left, {130, -120}, {190, 190},
                              art::icons::SteeringWheel(), nullptr);
  touch.wheel->gameObject().GetComponent<platform::ui::Image>()->color =
      platform::ui::Color::Clear();
  // The pedals share their size and clear face. The gas goes to TouchDrivingControls, while the
  // brake gets a BrakeButton component, which GameManager holds in breakBtn.
  auto pedal = [&](const char* name, const char* picture, Vec2 at) -> platform::ui::Button& {
    auto& button =
        ui.IconButton(name, controls, right, at, {110, 160}, art::icons::Icon(picture), nullptr);
    button.gameObject().GetComponent<platform::ui::Image>()->color = platform::ui::Color::Clear();
    return button;
  };
  touch.gas = pedal("GasButton", "gas", {-70, -100});
  auto& brake = pedal("BrakeButton", "brake", {-200, -100});
  gm.breakBtn = brake.gameObject().AddComponent<platform::BrakeButton>();
  // The horn is held, not tapped: the bus's sounds follow this button (BuildBus).
  auto& horn = ui.IconButton("HornButton", controls, right, {-70, -255}, {96, 72},
                             art::icons::Icon("horn"), nullptr);
  // Held controls answer with the bus itself, not with a click at every let-go.
  for (platform::ui::Button* held :
       {touch.left.get(), touch.right.get(), touch.wheel.get(), touch.gas.get(), &brake, &horn})
    held->clicks = false;
}

// A dial beside a thumb with its needle and the value under it. The dials keep to the thumbs'
// corners rather than the middle, where the chase view shows the bus's back and its lights.
platform::ui::Image& Dial(Ui& ui, GameObject& hud, const std::string& name, Anchor corner, Vec2 at,
                          float side, bool redAtLowEnd) {
  // The needle fills the same square as the face, so its centre is the dial's. It is the needle
  // that is returned; callers that need the face find it on the HUD by `name`.
  auto& face = ui.Image(name, hud, corner, at, {side, side});
  face.sprite = art::icons::DialFace(redAtLowEnd);
  face.framesChildren = true;
  auto& needle = ui.Image("Needle", face.gameObject(), Anchor::Center(), {}, {side, side});
  needle.sprite = art::icons::Needle();
  return needle;
}

void BuildGauges(Ui& ui, GameObject& hud, GameManager& gm, HudGauges& gauges) {
  // The lookups below use the names given to Dial and must change with them. The needles and the
  // speed go to HudGauges, but the fuel figure goes to GameManager.
  gauges.speedNeedle = Dial(ui, hud, "Speedometer", Anchor::BottomLeft(), {365, -88}, 150, false);
  auto& speed = ui.Label("SpeedText", *hud.FindChild("Speedometer"), Anchor::Center(), {0, 46},
                         {80, 30}, "0");
  speed.color = art::palette::onPrimary;
  speed.fontSize = 20;
  gauges.speedText = speed;
  gauges.fuelNeedle = Dial(ui, hud, "FuelGauge", Anchor::BottomRight(), {-335, -76}, 124, true);
  GameObject& fuel = *hud.FindChild("FuelGauge");
  ui.Image("Icon", fuel, Anchor::Center(), {0, 34}, {28, 28}).sprite =
      art::icons::Icon("fuel", art::palette::onPrimary);
  gm.fuelText = ui.Label("FuelText", fuel, Anchor::Center(), {0, -30}, {70, 26}, "100");
  gm.fuelText->color = art::palette::onPrimary;
  gm.fuelText->fontSize = 18;
}

void BuildHud(Ui& ui, GameObject& canvas, GameManager& gm, const LevelEntry& level) {
  // "HUD" and names beneath it are looked up later: BuildBus finds "Controls" and the horn by
  // path, BuildCameras the layer itself.
  GameObject& hud = ui.Layer("HUD", canvas);
  const Anchor topRight = Anchor::TopRight(), topLeft = Anchor::TopLeft();
  ui.IconButton("PauseButton", hud, topRight, {-44, 44}, {72, 72}, art::icons::Icon("pause"),
                Bind(gm, &GameManager::LevelPause));
  auto& music = ui.Button("MusicButton", hud, topRight, {-44, 124}, "",
                          Bind(gm, &GameManager::MP3Player), {72, 72});
  // The level controller hides the button's first child while the player is open; under that
  // note on its face lies the close mark, so the button never reads blank.
  platform::ui::Sprite note = *art::icons::Icon("music");
  // `note` is a copy, so the shared icon keeps its look elsewhere. The coloured face goes in
  // before the note's own shapes, so that the note is painted over it and the two together cover
  // the close mark.
  platform::ui::Shape face;
  face.color = art::palette::primary;
  note.shapes.insert(note.shapes.begin(), face);
  ui.Image("Icon", music.gameObject(), topRight, {-44, 124}, {44, 44}).sprite =
      std::make_shared<const platform::ui::Sprite>(std::move(note));
  auto& close = ui.Image("CloseIcon", music.gameObject(), topRight, {-44, 124}, {44, 44});
  close.sprite = art::icons::Icon("close");
  // Below its siblings, so the mark shows only while the note is hidden.
  close.order = -1;
  gm.Musicbtn = music.gameObject();
  BuildDrivingControls(ui, hud, gm);
  gm.PassengersText = ui.ReadOut("PassengersText", hud, topLeft, {100, 108}, {170, 56},
                                 art::icons::Icon("passengers"), "0");
  // Only the needles and texts are set at this stage; BuildBus finds this component on the HUD and
  // adds the vehicle and the hub.
  auto& gauges = hud.AddComponent<HudGauges>();
  BuildGauges(ui, hud, gm, gauges);

  auto& bar = ui.Image("ParkingBar", hud, Anchor::Top(), {0, 168}, {360, 22});
  bar.color = art::palette::success;
  bar.SetFillAmount(0);
  gm.ParkingBar = bar;
  // The caption is a child of the bar, so hiding the bar hides both.
  auto& caption = ui.Label("Caption", bar.gameObject(), Anchor::Top(), {0, 196}, {260, 28},
                           "Hold still to park");
  caption.color = art::palette::onPrimary;
  caption.background = art::palette::hudPlate;
  caption.fontSize = 18;
  bar.gameObject().AddComponent<UIBlinker>();
  bar.gameObject().SetActive(false);  // the stops show it while the bus parks

  auto& timer = hud.AddComponent<Timer>();
  timer.TimeText = ui.ReadOut("TimeText", hud, Anchor::Top(), {0, 124}, {170, 56},
                              art::icons::Icon("clock"), "");
  timer.TargetTime = level.levelTime;
  timer.PasueTime = false;
  // The countdown can run out after the level has ended some other way; the GameOver test keeps it
  // from failing a level already over. The callback captures nothing and goes through the static
  // instance, which may be null.
  timer.onCountDownEnd.AddListener([] {
    if (GameManager::instance && !GameManager::GameOver) GameManager::instance->LevelFailed();
  });
}

// The bus's music player sits beside the level controller, which stops it when the level ends.
void BuildMusicPlayer(Ui& ui, GameObject& canvas, GameManager& gm) {
  GameObject& controller = gm.gameObject();
  auto& radio = controller.AddComponent<platform::AudioSource>();
  radio.bus = platform::AudioBus::Music;
  radio.loop = true;  // a track goes round until the player changes it
  auto& player = controller.AddComponent<MusicPlayerScript>();
  // The tracks come from DefaultDataDir(), whatever folder the scene's builder was given.
  player.musicClips = art::music::RadioTracks(DefaultDataDir());
  player.Playbtn = art::icons::Icon("play");
  player.Pausebtn = art::icons::Icon("pause");

  auto& box = ui.Box("Mp3PlayerPanel", canvas, Anchor::TopLeft(), {165, 405}, {300, 110});
  box.framesChildren = true;
  GameObject& panel = box.gameObject();
  // Makes a button's callback from an operation of the player. SetVolume follows each operation,
  // so play, previous and next all end with the volume set anew. Both captures are copies, so the
  // callbacks outlive this function.
  auto bind = [p = platform::Handle<MusicPlayerScript>(player)](void (MusicPlayerScript::*op)()) {
    return [p, op] {
      if (!p) return;
      (p.get()->*op)();
      p->SetVolume();
    };
  };
  const Anchor c = Anchor::Center();
  auto& playPause = ui.IconButton("PlayPauseButton", panel, c, {0, 0}, {72, 72}, player.Playbtn,
                                  bind(&MusicPlayerScript::PlayPauseMusic));
  player.playPauseBtn = playPause.gameObject().GetComponent<platform::ui::Image>();
  ui.IconButton("PrevButton", panel, c, {-96, 0}, {72, 72}, art::icons::Icon("prev"),
                bind(&MusicPlayerScript::PrevTrack));
  ui.IconButton("NextButton", panel, c, {96, 0}, {72, 72}, art::icons::Icon("next"),
                bind(&MusicPlayerScript::NextTrack));
  auto& cat = ui.Image("DancingCat", panel, c, {0, -44}, {1, 1});
  auto& dance = cat.gameObject().AddComponent<platform::Animator>();
  dance.SetEnabled(false);
  player.DancingcatAnimator = dance;
  gm.Mp3PlayerPanel = panel;
}

// Flat streets to drive on; the level roots add what stands on them. Round the ground's edge
// stands a wall no one sees, so a bus driven off the end of an avenue stops there rather than
// falling for ever.
void BuildGround(platform::Scene& scene) {
  // The ground box is 1 high with its centre at -0.5, so its top is y 0. The walls' centres lie at
  // (600 - 4) / 2 = 298, so they reach from 296 to 300, flush with the ground's edge, and from 0
  // to 4 in height.
  constexpr float kSide = 600, kWall = 4;
  GameObject& ground = scene.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<platform::BoxCollider>().size = {kSide, 1, kSide};
  GameObject& edge = scene.CreateObject("WorldEdge");
  // Each pass adds two walls, one along x and one along z, so the two passes close the square; the
  // walls overlap at the corners and leave no gap.
  for (const float side : {-1.0f, 1.0f}) {
    const float inside = side * (kSide - kWall) / 2;
    auto& across = edge.AddComponent<platform::BoxCollider>();
    across.size = {kSide, kWall, kWall};
    across.center = {0, kWall / 2, inside};
    auto& along = edge.AddComponent<platform::BoxCollider>();
    along.size = {kWall, kWall, kSide};
    along.center = {inside, kWall / 2, 0};
  }
}

// The camera that follows the bus, and the one that watches the soap wash.
// The driving camera follows on a spring rather than riding on the bus; its ChaseCamera's
// CycleView() is what a HUD camera button calls. Both wear the colour grading the settings chose.
void BuildCameras(platform::Scene& scene, GameObject& bus, BusHandler& handler) {
  // Read once, while the scene is built. A later change reaches the driving camera through the
  // settings sheet, which holds its ColorGrading as camEffect.
  const bool graded = Config::GetIntegerKeyValue(Config::CameraEffectKey) == 1;
  GameObject& chase = scene.CreateObject("DrivingCamera");
  auto& view = chase.AddComponent<platform::ChaseCamera>();
  view.target = bus;
  handler.rccCamera = chase.AddComponent<platform::Camera>();
  // Found by path, so the HUD must be built before the bus. The button is made here rather than in
  // BuildHud because it calls the chase camera made just above.
  GameObject& hud = *scene.Find("Canvas/HUD", true);
  HudBuilder(scene).IconButton("CameraButton", hud, Anchor::TopRight(), {-124, 44}, {72, 72},
                               art::icons::Icon("camera"),
                               Bind(view, &platform::ChaseCamera::CycleView));
  chase.AddComponent<platform::ColorGrading>().SetEnabled(graded);
  chase.AddComponent<platform::AudioListener>();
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
  // The box is 2.8 high around a centre at 1.9, so it spans 0.5 to 3.3: its underside stays half a
  // unit above the bus's origin. The centre of mass at 0.7 sits just above that underside, which
  // makes the bus harder to tip over.
  auto& shell = bus.AddComponent<platform::BoxCollider>();
  shell.size = {2.5f, 2.8f, 11.5f};
  shell.center = {0, 1.9f, 0};
  bus.AddComponent<platform::Animator>();
  auto& vehicle = bus.AddComponent<platform::VehicleController>();
  auto& hub = bus.AddComponent<RCC_Modifier>();
  GameObject& door = scene.CreateObject("Door", &bus);
  // The shell ends at x 1.25 and z 5.75, so this point lies 0.35 outside the +x side, near the +z
  // end.
  door.transform().SetLocalPosition({1.6f, 0, 4.5f});
  hub.doors.push_back(door);
  // A root object, not a child of the bus, so the line does not move or turn with it. It starts
  // hidden; the hub gets it as PathObject.
  GameObject& line = scene.CreateObject("GuidanceLine");
  auto& route = line.AddComponent<platform::LineRenderer>();
  route.color = art::palette::guidance;
  route.startWidth = route.endWidth = 0.8f;
  line.SetActive(false);
  hub.PathObject = line;
  // The vehicle reports used fuel to the hub, whose Fuel() runs at each report. The handle lets
  // the callback do nothing should the hub be gone first.
  vehicle.onFuelConsumed.push_back([h = platform::Handle<RCC_Modifier>(hub)] {
    if (h) h->Fuel();
  });

  auto& handler = bus.AddComponent<BusHandler>();
  GameObject& hud = *canvas.FindChild("HUD");
  handler.Controls = hud.FindChild("Controls");
  auto& gauges = *hud.GetComponent<HudGauges>();
  gauges.vehicle = vehicle;
  gauges.hub = hub;
  handler.coinsTxt = &ui.ReadOut("CoinsText", hud, Anchor::TopLeft(), {100, 44}, {170, 56},
                                 art::icons::Icon("coins"), "0");
  handler.Message = ui.Label("MessageText", hud, Anchor::Top(), {0, 372}, {440, 44});
  handler.Message->color = art::palette::onPrimary;
  handler.Message->background = art::palette::hudPlate;
  handler.Message->fontSize = 22;
  BuildCameras(scene, bus, handler);
  gm._Player = bus;

  auto& sounds = art::sound::AddBusSounds(scene, bus);
  if (GameObject* horn = hud.FindChild("Controls/HornButton"))
    sounds.hornButton = horn->GetComponent<platform::ui::Button>();
  // The sounds tell the handler when the horn goes down or up, so press and release take the same
  // path: button, sounds, handler.
  sounds.horn = [h = platform::Handle<BusHandler>(handler)](bool down) {
    if (!h) return;
    if (down)
      h->HornOn();
    else
      h->HornOff();
  };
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
  // Switched off last, with the listener in place: it is being activated that brings the weather
  // change, so the level start has only to show this object.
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
  // A second listener beside Init, which the button was made with. The objective is copied into
  // it, so it does not depend on the catalogue entry living on until the tap.
  ok.AddListener([d = platform::Handle<DialogueManager>(dialogue), line = level.objective] {
    if (d) d->ShowDialogue(line);
  });
  gm.ObjectiveScreen = screen;
}

DialogueManager& BuildDialogue(Ui& ui, platform::Scene& scene, GameObject& canvas) {
  GameObject& panel = scene.CreateObject("DialoguePanel", &canvas);
  panel.AddComponent<platform::Animator>();
  // Under the timer, clear of every control.
  auto& frame = ui.Box("Box", panel, Anchor::Top(), {0, 276}, {500, 116});
  frame.framesChildren = true;
  GameObject& box = frame.gameObject();
  panel.AddComponent<platform::FlagPresenter>().target = box;
  // The manager stands on an object of its own beside the panel, so hiding the panel does not
  // switch it off. The box, not the panel, is the presenter's target.
  auto& dialogue = scene.CreateObject("DialogueManager", &canvas).AddComponent<DialogueManager>();
  dialogue.DialoguePanel = panel;
  dialogue.dialogueTxt = ui.Label("DialogueText", box, Anchor::Center(), {-22, 0}, {430, 104});
  dialogue.dialogueTxt->fontSize = 20;
  dialogue.closeBtn = ui.IconButton("CloseButton", box, Anchor::TopRight(), {-26, 26}, {44, 44},
                                    art::icons::Icon("close"), nullptr);
  // A child of the canvas and not of the box, so it can stay in sight while the box is closed.
  // Neither button gets an action here; the manager receives them instead.
  dialogue.InfoBtn = ui.IconButton("InfoButton", canvas, Anchor::TopRight(), {-44, 204}, {72, 72},
                                   art::icons::Icon("info"), nullptr);
  dialogue.InfoBtn->gameObject().SetActive(false);
  dialogue.StayDuration = 4;
  return dialogue;
}

// Each hint is tapped to move on to the next.
void BuildTutorial(Ui& ui, GameObject& canvas, GameManager& gm, UserTutorialScript& tutorial) {
  GameObject& steps = ui.Layer("Tutorial", canvas);
  const char* hints[] = {"Press the pedal to drive", "Stop in the bus stop's zone",
                         "Open the doors to let passengers board"};
  // The hints share one place and start hidden, so they are meant to be shown one at a time.
  // ObjectsArray keeps the order of `hints`; its first entry also becomes the gauges' pedalHint.
  for (int i = 0; i < 3; ++i) {
    auto& hint = ui.Button("Step" + std::to_string(i + 1), steps, Anchor::Top(), {0, 500}, hints[i],
                           Bind(gm, &GameManager::UserGuidence), {440, 56});
    hint.gameObject().GetComponent<platform::ui::Image>()->color = art::palette::accent;
    hint.gameObject().FindChild("Text")->GetComponent<platform::ui::Label>()->color =
        art::palette::ink;
    hint.gameObject().SetActive(false);
    tutorial.ObjectsArray.push_back(hint.gameObject());
  }
}

void BuildHudController(Ui& ui, platform::Scene& scene, GameObject& canvas, GameManager& gm) {
  // Needs the complete screen and the rating panel in GameManager, so it runs after the service
  // and end screens.
  auto& hud = scene.CreateObject("UiController", &canvas).AddComponent<UiController>();
  // The level controller's screens carry the flows; this controller only adds warnings, the
  // fader, the engine picture and the rating panel's return to the complete screen.
  hud.GameCompletePanel = gm.CompleteScreen;
  hud.RateUSPanel = gm.RateUsScreen;
  auto& warning = ui.Label("WarningText", canvas, Anchor::Top(), {0, 430}, {440, 64});
  warning.color = art::palette::onPrimary;
  warning.background = art::palette::danger;
  warning.fontSize = 22;
  warning.gameObject().SetActive(false);
  hud.WarningTxt = warning;
  auto& fader = ui.Image("Fader", canvas, Anchor::Center(), {}, {1280, 720});
  fader.fillsScreen = true;
  fader.takesTaps = false;  // the level comes up out of black while the player can already tap
  fader.color = platform::ui::Color::Black();
  fader.gameObject().AddComponent<platform::Animator>();
  fader.gameObject().SetActive(false);
  hud.faderScreen = fader;
  hud.engineStart = art::icons::Icon("exit", art::palette::success);
  hud.engineOff = art::icons::Icon("exit", art::palette::danger);
  // A picture only: it is an Image with no listener added, and UiController gets it beside the two
  // engine icons.
  auto& engineButton = ui.Image("EngineButton", canvas, Anchor::BottomLeft(), {44, -222}, {56, 56});
  hud.enigineOnOffButton = engineButton;
}

}  // namespace

// The folder is copied into the builder, so the builder may outlive this call. The selection is
// read each time it runs, so building the scene again after the stored level changes gives the new
// level.
platform::SceneBuilder GameplaySceneBuilder(std::filesystem::path dataDir) {
  return [dataDir](platform::Scene& scene) {
    const LevelCatalogue& catalogue = SharedLevelCatalogue(dataDir);
    const LevelEntry& level = SelectedEntry(catalogue);
    Ui ui(scene);

    GameObject& controller = scene.CreateObject("GameManager");
    auto& typer = controller.AddComponent<TextTyper>();
    auto& tutorial = controller.AddComponent<UserTutorialScript>();
    auto& gm = controller.AddComponent<GameManager>();
    // The task count is the selected level's own, while Gamelevels is built from the whole
    // catalogue.
    gm.TotalTask = level.taskCount;
    gm.Gamelevels = BuildCatalogueObjects(scene, catalogue, &scene.CreateObject("Levels"));

    BuildGround(scene);
    BuildWeather(scene, gm);
    art::sound::AddAmbience(scene);

    GameObject& canvas = scene.CreateObject("Canvas");
    BuildHud(ui, canvas, gm, level);
    // The bus comes after the HUD, whose controls and gauges it looks up, and before the end
    // screens, whose settings sheet wants the driving camera.
    BuildBus(ui, scene, gm, canvas);
    BuildTutorial(ui, canvas, gm, tutorial);
    // Has to follow BuildTutorial, which fills ObjectsArray; front() on an empty list would be
    // undefined.
    canvas.FindChild("HUD")->GetComponent<HudGauges>()->pedalHint = tutorial.ObjectsArray.front();
    DialogueManager& dialogue = BuildDialogue(ui, scene, canvas);
    // Later siblings draw on top: screens over the HUD, the loading screen over everything.
    BuildObjectiveScreen(ui, canvas, gm, typer, dialogue, level);
    BuildServiceScreens(ui, canvas, gm);
    BuildMusicPlayer(ui, canvas, gm);
    BuildEndScreens(ui, canvas, gm, level);
    BuildHudController(ui, scene, canvas, gm);
    GameObject& loading = ui.LoadingScreen(canvas);
    gm.LoadingScreen = loading;
  };
}

void BuildGameplayScene(platform::Scene& scene) {
  GameplaySceneBuilder(DefaultDataDir())(scene);
}

}  // namespace scenes
