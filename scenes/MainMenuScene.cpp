#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "menus/DailyRewardWindow.h"
#include "menus/FPSDisplay.h"
#include "menus/GraphicsSettingScript.h"
#include "menus/IntegrationDailyRewards.h"
#include "menus/IntegrationTimedRewards.h"
#include "menus/MainMenuController.h"
#include "menus/ModeSelection.h"
#include "menus/Spinner/GiftSpinner.h"
#include "menus/Spinner/SpinnerItem.h"
#include "menus/Spinner/SpinnerPointer.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/rewards/TimedRewards.h"
#include "platform/ui/Panel.h"
#include "scenes/HudBuilder.h"
#include "scenes/LevelCatalogue.h"
#include "services/CustomAppUpdate.h"
#include "services/FirebaseNotifications.h"
#include "services/InAppPromotion.h"
#include "state/Settings.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Handle;
using platform::Vec2;
using platform::ui::Anchor;
using platform::ui::MakeSprite;

// Widgets are laid out for a 1280 x 720 screen; the renderer scales them to the window.
constexpr Vec2 kScreen{1280, 720};

class MenuUi {
 public:
  explicit MenuUi(platform::Scene& scene) : scene_(scene) {}

  GameObject& Panel(const std::string& name, GameObject& parent, bool shown,
                    Vec2 size = {760, 520}) {
    GameObject& panel = scene_.CreateObject(name, &parent);
    auto& backdrop = panel.AddComponent<platform::ui::Image>();
    backdrop.Place(Anchor::Center(), {}, size);
    backdrop.fillsScreen = size.x >= kScreen.x;
    backdrop.framesChildren = true;
    backdrop.color = backdrop.fillsScreen ? art::palette::menuBackdrop : art::palette::panel;
    panel.AddComponent<platform::ui::Panel>();
    panel.SetActive(shown);
    return panel;
  }
  platform::ui::Label& Label(const std::string& name, GameObject& parent, Vec2 offset,
                             const std::string& text = "", Anchor anchor = Anchor::Center()) {
    auto& label = scene_.CreateObject(name, &parent).AddComponent<platform::ui::Label>();
    label.Place(anchor, offset, {420, 50});
    label.text = text;
    label.color = art::palette::ink;
    return label;
  }
  // A button with an image (for its pictures) and its caption as a child label.
  platform::ui::Button& Button(const std::string& name, GameObject& parent, Vec2 offset,
                               const std::string& caption, std::function<void()> action = {},
                               Anchor anchor = Anchor::Center(), Vec2 size = {220, 64}) {
    GameObject& object = scene_.CreateObject(name, &parent);
    object.AddComponent<platform::ui::Image>().Place(anchor, offset, size);
    auto& button = object.AddComponent<platform::ui::Button>();
    button.Place(anchor, offset, size);
    auto& text = Label("Text", object, offset, caption, anchor);
    text.size = size;
    text.color = art::palette::onPrimary;
    if (action) button.AddListener(std::move(action));
    return button;
  }
  // A prompt laid out panel / box / buttons, so that a close button closes its panel.
  GameObject& Prompt(const std::string& name, GameObject& parent, const std::string& text) {
    GameObject& panel = Panel(name, parent, false, {620, 320});
    Label("Text", panel, {0, -60}, text);
    scene_.CreateObject("Box", &panel);
    return panel;
  }
  GameObject& Box(GameObject& prompt) { return *prompt.FindChild("Box"); }

 private:
  platform::Scene& scene_;
};

// The fewest levels of any mode, so that no mode shows a button for a level it lacks.
int LevelButtonCount(const LevelCatalogue& catalogue) {
  std::size_t count = catalogue.modes.front().levels.size();
  for (const auto& mode : catalogue.modes) count = std::min(count, mode.levels.size());
  return static_cast<int>(count);
}

void BuildMainPanel(MenuUi& ui, GameObject& canvas, MainMenuController& menu) {
  GameObject& panel = ui.Panel("MainMenuPanel", canvas, true, {1280, 720});
  menu.MainMenuPanel = panel;
  ui.Label("Title", panel, {0, -300}, "City Bus Driving");
  menu.coinsTxtMainMenu = ui.Label("CoinsText", panel, {-120, 40}, "0", Anchor::TopRight());
  menu.StartBtn = ui.Button("StartButton", panel, {0, -160}, "Play");
  ui.Button("ModesButton", panel, {0, -80}, "Modes", [h = Handle<MainMenuController>(menu)] {
    if (!h) return;
    h->ShowModeSelection(true);
    if (h->ModeSelectionPanel) platform::ui::ShowOnTop(*h->ModeSelectionPanel);
  });
  menu.settingsBtn = ui.Button("SettingsButton", panel, {0, 0}, "Settings",
                               Bind(menu, &MainMenuController::OnSettingsBtnClick));
  menu.shareGameBtn =
      ui.Button("ShareButton", panel, {0, 80}, "Share", [h = Handle<MainMenuController>(menu)] {
        if (!h) return;
        h->OnShareGameClick();
        h->ShareURL();
      });
  menu.privacyBtn = ui.Button("PrivacyButton", panel, {-420, 300}, "Privacy");
  menu.rateUsBtn = ui.Button("RateUsButton", panel, {-140, 300}, "Rate us");
  menu.moreGamesBtn = ui.Button("MoreGamesButton", panel, {140, 300}, "More games");
  menu.exitBtn = ui.Button("ExitButton", panel, {420, 300}, "Exit");
}

void BuildLevelPanel(MenuUi& ui, platform::Scene& scene, GameObject& canvas,
                     MainMenuController& menu, int levels) {
  GameObject& panel = ui.Panel("LevelSelectionPanel", canvas, false, {1280, 720});
  menu.LevelSelectionPanel = panel;
  ui.Label("Title", panel, {0, -300}, "Choose a level");
  menu.coinsTxtlevelscreen = ui.Label("CoinsText", panel, {-120, 40}, "0", Anchor::TopRight());
  GameObject& row = scene.CreateObject("Levels", &panel);
  GameObject& video = ui.Prompt("WatchVideoPanel", canvas, "Watch a video to open this level?");
  for (int i = 0; i < levels; ++i) {
    const Vec2 at{-360.0f + 180.0f * static_cast<float>(i % 5),
                  -120.0f + 170.0f * static_cast<float>(i / 5)};
    auto& button = ui.Button("Level" + std::to_string(i + 1), row, at, std::to_string(i + 1),
                             [h = Handle<MainMenuController>(menu), i] {
                               if (h) h->SelectedLevel(i);
                             },
                             Anchor::Center(), {140, 120});
    menu.LevelButtons.emplace_back(button.gameObject());
    // Locked buttons take no taps, so the offer sits beside each one.
    ui.Button("Video", button.gameObject(), {at.x, at.y + 80}, "Unlock",
              [h = Handle<MainMenuController>(menu), i, v = Handle<GameObject>(video)] {
                if (!h || !v) return;
                h->WatchVideoPanelPopUp(i);
                platform::ui::ShowOnTop(*v);
              },
              Anchor::Center(), {120, 36});
  }
  ui.Button("Yes", ui.Box(video), {-120, 80}, "Watch",
            [h = Handle<MainMenuController>(menu), v = Handle<GameObject>(video)] {
              if (v) v->SetActive(false);
              if (h) h->WatchVideoToUnlocklevel();
            });
  ui.Button("No", ui.Box(video), {120, 80}, "No thanks", ShowAction(video, false));
  ui.Button("PlayButton", panel, {0, 250}, "Play", Bind(menu, &MainMenuController::GotoGameplay));
  ui.Button("BackButton", panel, {-520, 300}, "Back",
            [p = Handle<GameObject>(panel), m = Handle<GameObject>(*menu.MainMenuPanel)] {
              if (p) p->SetActive(false);
              if (m) platform::ui::ShowOnTop(*m);
            });
}

void BuildModePanel(MenuUi& ui, GameObject& canvas, MainMenuController& menu,
                    const LevelCatalogue& catalogue) {
  GameObject& panel = ui.Panel("ModeSelectionPanel", canvas, false);
  menu.ModeSelectionPanel = panel;
  auto& modes = panel.AddComponent<ModeSelection>();
  ui.Label("Title", panel, {0, -200}, "Choose a mode");
  modes.cashTxt = ui.Label("CashText", panel, {0, -140}, "0");
  auto name = [&](std::size_t m) {
    return m < catalogue.modes.size() ? catalogue.modes[m].name : "Mode " + std::to_string(m + 1);
  };
  auto pick = [h = Handle<ModeSelection>(modes)](int mode) {
    return [h, mode] {
      if (h) h->OnModeBtnClicked(mode);
    };
  };
  modes.zombieModeBtn = ui.Button("Mode0Button", panel, {-140, -40}, name(0), pick(0));
  modes.storyModeBtn = ui.Button("Mode1Button", panel, {140, -40}, name(1), pick(1));
  modes.modeSelectedBtn = ui.Button("SelectButton", panel, {0, 80}, "Select",
                                    Bind(modes, &ModeSelection::OnSelectBtnClick));
  modes.backBtn = ui.Button("BackButton", panel, {0, 180}, "Back");
}

void BuildSettings(MenuUi& ui, platform::Scene& scene, GameObject& canvas,
                   MainMenuController& menu) {
  GameObject& panel = ui.Panel("SettingsPanel", canvas, false);
  menu.SettingsPanel = panel;
  menu.settingCloseBtn = ui.Button("CloseButton", scene.CreateObject("Box", &panel), {330, -230},
                                   "X", {}, Anchor::Center(), {64, 64});
  // The controllers stay active, so the stored choices apply when the menu opens.
  GameObject& controllers = scene.CreateObject("SettingsControllers", &canvas);
  auto& audio = controllers.AddComponent<Settings>();
  audio.MusicOnBtn =
      ui.Button("MusicOnButton", panel, {-140, -160}, "Music: off", [h = Handle<Settings>(audio)] {
        if (h) h->OnMusicBtnClick(true);
      });
  audio.MusicOffBtn =
      ui.Button("MusicOffButton", panel, {-140, -160}, "Music: on", [h = Handle<Settings>(audio)] {
        if (h) h->OnMusicBtnClick(false);
      });
  audio.SoundOnBtn =
      ui.Button("SoundOnButton", panel, {140, -160}, "Sound: off", [h = Handle<Settings>(audio)] {
        if (h) h->OnSoundBtnClick(true);
      });
  audio.SoundOffBtn =
      ui.Button("SoundOffButton", panel, {140, -160}, "Sound: on", [h = Handle<Settings>(audio)] {
        if (h) h->OnSoundBtnClick(false);
      });

  auto& graphics = controllers.AddComponent<GraphicsSettingScript>();
  graphics.SettingsScreen = panel;
  graphics.normal = MakeSprite("button_normal");
  graphics.highlighted = MakeSprite("button_highlighted");
  const char* quality[] = {"Low", "Medium", "High"};
  const char* controls[] = {"Wheel", "Buttons", "Tilt"};
  for (int i = 0; i < 3; ++i) {
    const float x = -220.0f + 220.0f * static_cast<float>(i);
    auto h = Handle<GraphicsSettingScript>(graphics);
    graphics.QualityButtons.emplace_back(
        ui.Button("Quality" + std::to_string(i), panel, {x, -40}, quality[i], [h, i] {
            if (h) h->SetQuality(i);
          }).gameObject());
    graphics.ControlsButtons.emplace_back(
        ui.Button("Control" + std::to_string(i), panel, {x, 60}, controls[i], [h, i] {
            if (h) h->SetControllsType(i);
          }).gameObject());
  }
  auto& effect = ui.Button("CameraEffectButton", panel, {0, 170}, "OFF",
                           Bind(graphics, &GraphicsSettingScript::PostProcessing));
  graphics.CameraEffectButton = effect.gameObject().GetComponent<platform::ui::Image>();
  // The menu's sky is seen through this camera, so the effect switch shows at once.
  GameObject& camera = controllers.scene().CreateObject("MenuCamera");
  camera.transform().SetPosition({0, 2, 0});
  camera.transform().SetRotation(platform::Quat::Euler(-12, 0, 0));
  camera.AddComponent<platform::Camera>();
  graphics.camEffect = camera.AddComponent<platform::ColorGrading>();
}

// A question with a yes and a no button; the menu controller binds what they do.
GameObject& YesNoPrompt(MenuUi& ui, GameObject& canvas, const std::string& name,
                        const std::string& question, const std::string& yes, const std::string& no,
                        MainMenuController::ButtonRef& yesBtn,
                        MainMenuController::ButtonRef& noBtn) {
  GameObject& prompt = ui.Prompt(name, canvas, question);
  yesBtn = ui.Button("Yes", ui.Box(prompt), {-120, 80}, yes);
  noBtn = ui.Button("No", ui.Box(prompt), {120, 80}, no);
  return prompt;
}

void BuildPrompts(MenuUi& ui, GameObject& canvas, MainMenuController& menu) {
  menu.PrivacyPanel = YesNoPrompt(ui, canvas, "PrivacyPanel", "Read our privacy policy?", "Open",
                                  "Close", menu.privacyYesBtn, menu.privacyNoBtn);
  menu.RateUsPanel = YesNoPrompt(ui, canvas, "RateUsPanel", "Enjoying the ride? Rate us!", "Rate",
                                 "Later", menu.rateYesBtn, menu.rateNoBtn);
  menu.MoreGamesPanel = YesNoPrompt(ui, canvas, "MoreGamesPanel", "See more of our games?", "Show",
                                    "Close", menu.moreGameYesBtn, menu.moreGameNoBtn);
  menu.ExitPanel = YesNoPrompt(ui, canvas, "ExitPanel", "Leave the game?", "Quit", "Stay",
                               menu.exitYesBtn, menu.exitNoBtn);
  GameObject& message = ui.Prompt("MsgPanel", canvas, "");
  menu.MsgPanel = message;
  menu.msgText = message.FindChild("Text")->GetComponent<platform::ui::Label>();
  menu.msgOkBtn = ui.Button("Ok", ui.Box(message), {0, 80}, "OK");
  GameObject& loading = ui.Panel("LoadingScreen", canvas, false, {1280, 720});
  ui.Label("Text", loading, {}, "Loading...");
  menu.LoadingScreenObj = loading;
}

// The wheel turns on 2D physics; segment i starts at 90 + 45 i degrees, under a pointer at the
// top. Physics units are metres of the wheel's own plane; 100 pixels each on screen.
void BuildSpinner(MenuUi& ui, platform::Scene& scene, GameObject& canvas, GameObject& mainPanel) {
  GameObject& root = ui.Panel("SpinnerScreen", canvas, false, {1280, 720});
  auto& spinner = root.AddComponent<GiftSpinner>();
  spinner.RootObject = root;
  GameObject& wheel = scene.CreateObject("Wheel", &root);
  wheel.AddComponent<platform::ui::Image>().Place(Anchor::Center(), {0, -40}, {400, 400});
  wheel.GetComponent<platform::ui::Image>()->sprite = MakeSprite("spinner_wheel");
  auto& body = wheel.AddComponent<platform::Rigidbody2D>();
  body.freezePosition = true;
  body.gravityScale = 0;
  body.inertia = 0.5f;
  body.angularDrag = 1.2f;
  spinner.Wheel = wheel;
  const int amounts[] = {100, 200, 300, 500, 50, 1000, 150, 250};
  constexpr float kRadius = 1.5f;
  for (int i = 0; i < 8; ++i) {
    GameObject& segment = scene.CreateObject("Segment" + std::to_string(i + 1), &wheel);
    const float a = (90.0f + 45.0f * static_cast<float>(i)) * platform::kDegToRad;
    segment.transform().SetLocalPosition({kRadius * std::cos(a), kRadius * std::sin(a), 0});
    segment.SetTag("Item");
    segment.AddComponent<platform::Collider2D>().size = {0.5f, 0.5f};
    auto& item = segment.AddComponent<SpinnerItem>();
    item.RewardAmount = amounts[i];
    item.RewardImage = MakeSprite("coins_" + std::to_string(amounts[i]));
  }
  GameObject& pointer = scene.CreateObject("Pointer", &root);
  pointer.transform().SetPosition({0, kRadius, 0});
  auto& area = pointer.AddComponent<platform::Collider2D>();
  area.isTrigger = true;
  area.size = {0.2f, 0.6f};
  pointer.AddComponent<SpinnerPointer>().Spinner = spinner;
  ui.Button("SpinButton", root, {0, 250}, "Spin", Bind(spinner, &GiftSpinner::RotateWheel));
  ui.Button("CloseButton", root, {560, -300}, "X", ShowAction(root, false), Anchor::Center(),
            {64, 64});

  GameObject& popup = ui.Panel("RewardPopUp", root, false, {520, 360});
  spinner.RewardPopUpScreen = popup;
  ui.Label("Title", popup, {0, -130}, "You won");
  spinner.RewardIcon = scene.CreateObject("RewardIcon", &popup).AddComponent<platform::ui::Image>();
  spinner.RewardIcon->Place(Anchor::Center(), {0, -50}, {96, 96});
  spinner.rewardAmountText = ui.Label("AmountText", popup, {0, 30});
  spinner.Coins2xButton = ui.Button("DoubleButton", popup, {-120, 120}, "2x by video",
                                    Bind(spinner, &GiftSpinner::WatchVideo2X))
                              .gameObject();
  // The menu's coin labels follow the payout at once.
  ui.Button("CollectButton", popup, {120, 120}, "Collect", [h = Handle<GiftSpinner>(spinner)] {
    if (h) h->CollectCoins();
    if (MainMenuController::instance) MainMenuController::instance->UpdateCoins();
  });

  ui.Button("SpinnerButton", mainPanel, {-420, -160}, "Free spin", ShowAction(root, true));
}

void BuildRewards(MenuUi& ui, platform::Scene& scene, GameObject& canvas, GameObject& mainPanel) {
  GameObject& kit = scene.CreateObject("DailyRewards", &canvas);
  auto& calendar = kit.AddComponent<DailyRewards>();
  kit.AddComponent<IntegrationDailyRewards>();
  for (int amount : {100, 150, 200, 250, 300, 400, 500})
    calendar.rewards.push_back({"Coins", amount, MakeSprite("daily_coins")});

  GameObject& window = ui.Panel("DailyRewardWindow", canvas, false);
  calendar.window = window;
  auto& daily = window.AddComponent<DailyRewardWindow>();
  daily.dailyRewards = calendar;
  ui.Label("Title", window, {0, -200}, "Daily reward");
  daily.dayText = ui.Label("DayText", window, {0, -130});
  daily.claimButton = ui.Button("ClaimButton", window, {0, 60}, "Claim");
  daily.closeButtons.push_back(
      ui.Button("CloseButton", window, {330, -230}, "X", {}, Anchor::Center(), {64, 64}));
  GameObject& popup = ui.Panel("RewardPopup", window, false, {520, 360});
  daily.rewardPopup = popup;
  daily.rewardText = ui.Label("RewardText", popup, {0, -40});
  daily.rewardImage = scene.CreateObject("RewardImage", &popup).AddComponent<platform::ui::Image>();
  daily.rewardImage->Place(Anchor::Center(), {0, -120}, {96, 96});
  daily.button2xCoins = ui.Button("DoubleButton", popup, {-120, 100}, "2x by video");
  daily.collectButton = ui.Button("CollectButton", popup, {120, 100}, "Collect");
  daily.closeButtons.push_back(
      ui.Button("CloseButton", popup, {230, -150}, "X", {}, Anchor::Center(), {56, 56}));
  ui.Button("DailyButton", mainPanel, {-420, -80}, "Daily gift", ShowAction(window, true));

  GameObject& timedKit = scene.CreateObject("TimedRewards", &canvas);
  auto& timed = timedKit.AddComponent<platform::rewards::TimedRewards>();
  timed.rewards = {{"Coins", 50, MakeSprite("gift_coins")}};
  timed.interval = 4 * 3600;
  timedKit.AddComponent<IntegrationTimedRewards>();
  ui.Button("FreeGiftButton", mainPanel, {-420, 0}, "Free gift",
            [h = Handle<platform::rewards::TimedRewards>(timed)] {
              if (h) h->ClaimPrize(0);
            });
}

// The update screen the remote configuration may call up, over everything else.
void BuildUpdateScreen(MenuUi& ui, platform::Scene& scene, GameObject& canvas) {
  GameObject& screen = ui.Panel("AppUpdateScreen", canvas, false, {620, 360});
  auto& update = scene.CreateObject("AppUpdate").AddComponent<CustomAppUpdate>();
  update.inAppUpdateScreen = screen;
  update.titleText = ui.Label("Title", screen, {0, -110});
  update.ShortDescText = ui.Label("ShortDesc", screen, {0, -40});
  update.AppPlatform = CustomAppUpdate::Platform::GooglePlay;
  ui.Button("UpdateButton", screen, {-130, 100}, "Update",
            Bind(update, &CustomAppUpdate::UpdateNow));
  update.laterBtn =
      ui.Button("LaterButton", screen, {130, 100}, "Later", ShowAction(screen, false)).gameObject();
}

// Our other games, one icon at a time.
void BuildCrossPromotion(MenuUi& ui, GameObject& mainPanel) {
  auto& button = ui.Button("PromotionButton", mainPanel, {430, 0}, "Our games", {},
                           Anchor::Center(), {128, 128});
  auto& promotion = button.gameObject().AddComponent<InAppPromotion>();
  promotion.ButtonImage = button.gameObject().GetComponent<platform::ui::Image>();
  for (const char* game : {"citytaxi", "truckhaul", "coachtour"}) {
    promotion.CrossPromotionIcons.push_back(MakeSprite(std::string("promo_") + game));
    promotion.CrossPromotionLinks.push_back(std::string("market://details?id=com.citybus.") + game);
  }
  promotion.ButtonImage->sprite = promotion.CrossPromotionIcons.front();
  button.AddListener(Bind(promotion, &InAppPromotion::OpenLink));
}

}  // namespace

platform::SceneBuilder MainMenuSceneBuilder(std::filesystem::path dataDir) {
  return [dataDir](platform::Scene& scene) {
    const LevelCatalogue& catalogue = SharedLevelCatalogue(dataDir);
    MenuUi ui(scene);
    GameObject& canvas = scene.CreateObject("MenuCanvas");
    auto& menu = scene.CreateObject("MainMenuController").AddComponent<MainMenuController>();
    menu.LockedBtn = MakeSprite("level_locked");
    menu.UnlockedBtn = MakeSprite("level_unlocked");
    menu.SelectedBtn = MakeSprite("level_selected");
    BuildMainPanel(ui, canvas, menu);
    BuildLevelPanel(ui, scene, canvas, menu, LevelButtonCount(catalogue));
    BuildModePanel(ui, canvas, menu, catalogue);
    BuildSettings(ui, scene, canvas, menu);
    BuildPrompts(ui, canvas, menu);
    BuildSpinner(ui, scene, canvas, *menu.MainMenuPanel);
    BuildRewards(ui, scene, canvas, *menu.MainMenuPanel);
    BuildCrossPromotion(ui, *menu.MainMenuPanel);
    BuildUpdateScreen(ui, scene, canvas);
    scene.CreateObject("Notifications")
        .AddComponent<FirebaseNotifications>()
        .SubscriptionEventName = "citybus";
    GameObject& fps = scene.CreateObject("FPSDisplay", &canvas);
    fps.AddComponent<platform::ui::Label>().Place(Anchor::TopLeft(), {70, 20}, {120, 30});
    fps.AddComponent<FPSDisplay>();
  };
}

void BuildMainMenuScene(platform::Scene& scene) {
  MainMenuSceneBuilder(DefaultDataDir())(scene);
}

}  // namespace scenes
