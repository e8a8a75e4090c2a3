#include "scenes/GameplayScene.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "play/DialogueManager.h"
#include "play/GameManager.h"
#include "play/TextTyper.h"
#include "play/Timer.h"
#include "play/UIBlinker.h"
#include "play/UiController.h"
#include "play/UserTutorialScript.h"
#include "scenes/LevelCatalogue.h"
#include "state/GameConfiguration.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Vec2;
using platform::ui::Anchor;
using Config = GameConfiguration;

// Widgets are laid out for a 1280 x 720 screen; the renderer scales them to the window.
class Ui {
 public:
  explicit Ui(platform::Scene& scene) : scene_(scene) {}

  GameObject& Panel(const std::string& name, GameObject& parent, bool shown = false) {
    GameObject& panel = scene_.CreateObject(name, &parent);
    auto& backdrop = panel.AddComponent<platform::ui::Image>();
    backdrop.Place(Anchor::Center(), {}, {720, 460});
    backdrop.color = {0.08f, 0.1f, 0.14f, 0.85f};
    panel.SetActive(shown);
    return panel;
  }

  platform::ui::Label& Label(const std::string& name, GameObject& parent, Anchor anchor,
                             Vec2 offset, Vec2 size, const std::string& text = "") {
    auto& label = scene_.CreateObject(name, &parent).AddComponent<platform::ui::Label>();
    label.Place(anchor, offset, size);
    label.text = text;
    return label;
  }

  platform::ui::Image& Image(const std::string& name, GameObject& parent, Anchor anchor,
                             Vec2 offset, Vec2 size) {
    auto& image = scene_.CreateObject(name, &parent).AddComponent<platform::ui::Image>();
    image.Place(anchor, offset, size);
    return image;
  }

  // A button with its caption as a child label, calling `action` when tapped.
  platform::ui::Button& Button(const std::string& name, GameObject& parent, Anchor anchor,
                               Vec2 offset, const std::string& caption,
                               std::function<void()> action, Vec2 size = {200, 64}) {
    GameObject& object = scene_.CreateObject(name, &parent);
    auto& button = object.AddComponent<platform::ui::Button>();
    button.Place(anchor, offset, size);
    Label("Text", object, anchor, offset, size, caption);
    if (action) button.AddListener(std::move(action));
    return button;
  }

 private:
  platform::Scene& scene_;
};

// Binds a control to an operation of the level controller, for as long as it exists.
std::function<void()> Call(GameManager& manager, void (GameManager::*operation)()) {
  return [target = platform::Handle<GameManager>(manager), operation] {
    if (target) (target.get()->*operation)();
  };
}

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

void BuildEndScreens(Ui& ui, GameObject& canvas, GameManager& gm) {
  const Anchor c = Anchor::Center();
  GameObject& pause = ui.Panel("PauseScreen", canvas);
  ui.Label("Title", pause, c, {0, -150}, {400, 60}, "Paused");
  ui.Button("ResumeButton", pause, c, {0, -50}, "Resume", Call(gm, &GameManager::ResumeLevel));
  ui.Button("RestartButton", pause, c, {0, 30}, "Restart", Call(gm, &GameManager::Restartlevel));
  ui.Button("HomeButton", pause, c, {0, 110}, "Home", Call(gm, &GameManager::Home));
  gm.PauseScreen = pause;

  GameObject& fail = ui.Panel("FailScreen", canvas);
  ui.Label("Title", fail, c, {0, -150}, {400, 60}, "Level failed");
  ui.Button("RestartButton", fail, c, {0, -50}, "Restart", Call(gm, &GameManager::Restartlevel));
  ui.Button("SkipLevelButton", fail, c, {0, 30}, "Skip level", Call(gm, &GameManager::SkipLevel));
  ui.Button("HomeButton", fail, c, {0, 110}, "Home", Call(gm, &GameManager::Home));
  gm.FailScreen = fail;

  GameObject& complete = ui.Panel("CompleteScreen", canvas);
  ui.Label("Title", complete, c, {0, -150}, {400, 60}, "Level complete");
  ui.Button("NextButton", complete, c, {0, -50}, "Next", Call(gm, &GameManager::NextLevel));
  ui.Button("RestartButton", complete, c, {0, 30}, "Restart", Call(gm, &GameManager::Restartlevel));
  ui.Button("HomeButton", complete, c, {0, 110}, "Home", Call(gm, &GameManager::Home));
  gm.CompleteScreen = complete;
}

void BuildServiceScreens(Ui& ui, GameObject& canvas, GameManager& gm) {
  const Anchor c = Anchor::Center();
  auto offer = [&](const std::string& name, const std::string& text, const std::string& pay,
                   void (GameManager::*operation)()) -> GameObject& {
    GameObject& panel = ui.Panel(name, canvas);
    ui.Label("Text", panel, c, {0, -100}, {600, 80}, text);
    ui.Button("PayButton", panel, c, {-120, 80}, pay, Call(gm, operation));
    ui.Button("CloseButton", panel, c, {120, 80}, "No thanks",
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
  gm.RateUsScreen = ui.Panel("RateUsScreen", canvas);
  gm.Mp3PlayerPanel = ui.Panel("Mp3PlayerPanel", canvas);
  GameObject& loading = ui.Panel("LoadingScreen", canvas);
  ui.Label("Text", loading, c, {}, {400, 60}, "Loading...");
  gm.LoadingScreen = loading;
}

void BuildHud(Ui& ui, GameObject& canvas, GameManager& gm, const LevelEntry& level) {
  GameObject& hud = ui.Panel("HUD", canvas, true);
  hud.GetComponent<platform::ui::Image>()->color = platform::ui::Color::Clear();
  ui.Button("PauseButton", hud, Anchor::TopRight(), {-60, 50}, "||",
            Call(gm, &GameManager::LevelPause), {80, 64});
  ui.Button("HornButton", hud, Anchor::BottomRight(), {-300, -70}, "Horn",
            Call(gm, &GameManager::Horn), {120, 80});
  auto& music = ui.Button("MusicButton", hud, Anchor::TopRight(), {-160, 50}, "",
                          Call(gm, &GameManager::MP3Player), {80, 64});
  ui.Image("Icon", music.gameObject(), Anchor::TopRight(), {-160, 50}, {48, 48});
  gm.Musicbtn = music.gameObject();
  gm.fuelText = ui.Label("FuelText", hud, Anchor::TopLeft(), {90, 40}, {140, 40}, "100");
  gm.PassengersText = ui.Label("PassengersText", hud, Anchor::TopLeft(), {90, 90}, {140, 40}, "0");
  auto& bar = ui.Image("ParkingBar", hud, Anchor::Top(), {0, 110}, {400, 24});
  bar.color = {0.2f, 0.8f, 0.3f, 1};
  bar.SetFillAmount(0);
  gm.ParkingBar = bar;
  bar.gameObject().AddComponent<UIBlinker>();

  auto& timer = hud.AddComponent<Timer>();
  timer.TimeText = ui.Label("TimeText", hud, Anchor::Top(), {0, 50}, {160, 48});
  timer.TargetTime = level.levelTime;
  timer.PasueTime = false;
  timer.onCountDownEnd.AddListener([] {
    if (GameManager::instance && !GameManager::GameOver) GameManager::instance->LevelFailed();
  });
}

void BuildObjectiveScreen(Ui& ui, GameObject& canvas, GameManager& gm, TextTyper& typer) {
  GameObject& screen = ui.Panel("ObjectiveScreen", canvas);
  ui.Label("Title", screen, Anchor::Center(), {0, -160}, {400, 60}, "Objective");
  typer.TextObj = ui.Label("ObjectiveText", screen, Anchor::Center(), {0, -40}, {640, 160});
  typer.typingDelay = 0.03f;
  ui.Button("OkButton", screen, Anchor::Center(), {0, 140}, "OK", Call(gm, &GameManager::Init));
  gm.ObjectiveScreen = screen;
}

void BuildDialogue(Ui& ui, platform::Scene& scene, GameObject& canvas) {
  GameObject& panel = ui.Panel("DialoguePanel", canvas, true);
  panel.GetComponent<platform::ui::Image>()->Place(Anchor::Bottom(), {0, -120}, {800, 140});
  auto& dialogue = scene.CreateObject("DialogueManager", &canvas).AddComponent<DialogueManager>();
  panel.AddComponent<platform::Animator>();
  dialogue.DialoguePanel = panel;
  dialogue.dialogueTxt = ui.Label("DialogueText", panel, Anchor::Bottom(), {0, -130}, {700, 100});
  dialogue.closeBtn =
      ui.Button("CloseButton", panel, Anchor::Bottom(), {360, -170}, "X", nullptr, {56, 56});
  dialogue.InfoBtn =
      ui.Button("InfoButton", canvas, Anchor::BottomLeft(), {60, -60}, "i", nullptr, {72, 72});
  dialogue.InfoBtn->gameObject().SetActive(false);
  dialogue.StayDuration = 4;
}

void BuildTutorial(Ui& ui, GameObject& canvas, UserTutorialScript& tutorial) {
  GameObject& steps = ui.Panel("Tutorial", canvas, true);
  steps.GetComponent<platform::ui::Image>()->color = platform::ui::Color::Clear();
  const char* hints[] = {"Press the pedal to drive", "Stop in the bus stop's zone",
                         "Open the doors to let passengers board"};
  for (int i = 0; i < 3; ++i) {
    auto& hint = ui.Label("Step" + std::to_string(i + 1), steps, Anchor::Center(), {0, 200},
                          {600, 50}, hints[i]);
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
  auto& warning = ui.Label("WarningText", canvas, Anchor::Center(), {0, -220}, {700, 50});
  warning.color = {1, 0.3f, 0.2f, 1};
  warning.gameObject().SetActive(false);
  hud.WarningTxt = warning;
  auto& fader = ui.Image("Fader", canvas, Anchor::Center(), {}, {1280, 720});
  fader.color = platform::ui::Color::Black();
  fader.gameObject().AddComponent<platform::Animator>();
  fader.gameObject().SetActive(false);
  hud.faderScreen = fader;
  hud.engineStart = platform::ui::MakeSprite("engine_start");
  hud.engineOff = platform::ui::MakeSprite("engine_off");
  hud.enigineOnOffButton =
      ui.Image("EngineButton", canvas, Anchor::BottomLeft(), {200, -60}, {80, 80});
}

}  // namespace

platform::SceneBuilder GameplaySceneBuilder(std::filesystem::path dataDir) {
  return [dataDir](platform::Scene& scene) {
    const LevelCatalogue catalogue = LoadLevelCatalogue(dataDir);
    const LevelEntry& level = SelectedEntry(catalogue);
    Ui ui(scene);

    GameObject& controller = scene.CreateObject("GameManager");
    auto& typer = controller.AddComponent<TextTyper>();
    auto& tutorial = controller.AddComponent<UserTutorialScript>();
    auto& gm = controller.AddComponent<GameManager>();
    gm.TotalTask = level.taskCount;
    gm.Gamelevels = BuildCatalogueObjects(scene, catalogue, &scene.CreateObject("Levels"));

    GameObject& bus = scene.CreateObject("Bus");
    bus.SetTag("Player");
    gm._Player = bus;
    GameObject& weather = scene.CreateObject("WeatherSystem");
    weather.SetActive(false);
    gm.WeatherSystem = weather;

    GameObject& canvas = scene.CreateObject("Canvas");
    BuildHud(ui, canvas, gm, level);
    BuildTutorial(ui, canvas, tutorial);
    BuildObjectiveScreen(ui, canvas, gm, typer);
    BuildServiceScreens(ui, canvas, gm);
    BuildEndScreens(ui, canvas, gm);
    BuildDialogue(ui, scene, canvas);
    BuildHudController(ui, scene, canvas, gm);
  };
}

void BuildGameplayScene(platform::Scene& scene) {
  GameplaySceneBuilder(DefaultDataDir())(scene);
}

}  // namespace scenes
