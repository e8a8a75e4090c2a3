/*
 * Builds the main menu as a tree of game objects: title screen, level and mode selection,
 * settings, prompts, prize wheel, rewards, promotion and update screen. MainMenuSceneBuilder runs
 * the Build functions in turn; they make widgets through MenuUi and store those a controller needs
 * in its fields. The order matters, since later steps use the main panel, the backdrop's bus and
 * the no-video prompt made by earlier ones. Callbacks written here hold Handles to scene objects
 * and test them, because they run after the builders and MenuUi are gone.
 */
#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "art/icons/Icons.h"
#include "art/icons/ModePictures.h"
#include "menus/BackdropCamera.h"
#include "menus/DailyCalendarCards.h"
#include "menus/DailyRewardWindow.h"
#include "menus/FPSDisplay.h"
#include "menus/FreeGift.h"
#include "menus/GraphicsSettingScript.h"
#include "menus/IntegrationDailyRewards.h"
#include "menus/IntegrationTimedRewards.h"
#include "menus/LevelTile.h"
#include "menus/MainMenuController.h"
#include "menus/ModeSelection.h"
#include "menus/Spinner/GiftSpinner.h"
#include "menus/Spinner/SpinnerItem.h"
#include "menus/Spinner/SpinnerPointer.h"
#include "menus/VolumeSettings.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/rewards/TimedRewards.h"
#include "platform/ui/Panel.h"
#include "scenes/HudBuilder.h"
#include "scenes/LevelCatalogue.h"
#include "scenes/MenuBackdrop.h"
#include "scenes/SettingsSheet.h"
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

// Factory for the menu's stock widgets, each made as a new child of the given parent and returned
// by reference so that the caller can go on adjusting it. Offsets grow rightwards and downwards
// from the anchor: {0, -48} at the bottom edge is 48 units above it.
class MenuUi {
 public:
  explicit MenuUi(platform::Scene& scene) : scene_(scene) {}

  GameObject& Panel(const std::string& name, GameObject& parent, bool shown,
                    Vec2 size = {760, 520}) {
    GameObject& panel = scene_.CreateObject(name, &parent);
    auto& backdrop = panel.AddComponent<platform::ui::Image>();
    backdrop.Place(Anchor::Center(), {}, size);
    // Width alone decides whether a panel counts as a full screen: 1280 fills it and gets the
    // backdrop colour, while the default 760 stays a window in the panel colour.
    backdrop.fillsScreen = size.x >= kScreen.x;
    // With this set, a child's offset is taken from the panel's own box. Button() does not set it,
    // which is why it gives its caption the button's own anchor and offset.
    backdrop.framesChildren = true;
    backdrop.color = backdrop.fillsScreen ? art::palette::menuBackdrop : art::palette::panel;
    panel.AddComponent<platform::ui::Panel>();
    panel.SetActive(shown);
    return panel;
  }
  // A sheet at the left, beside the medium-rectangle ad at the lower right.
  GameObject& Sheet(const std::string& name, GameObject& parent) {
    GameObject& panel = Panel(name, parent, false, {400, 580});
    panel.GetComponent<platform::ui::Image>()->Place({0, 0.5f}, {224, 22}, {400, 580});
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
    // Calling an empty std::function throws, so a button without an action gets no listener here.
    // Such buttons are handed to a controller through its fields.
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
  // A picture at the left of a button's face, its caption moved over to make room.
  platform::ui::Button& WithIcon(platform::ui::Button& button, const std::string& icon) {
    return hud_.WithIcon(button, art::icons::Icon(icon));
  }
  // A primary button turned into the accent one (the screen's main action).
  platform::ui::Button& Accent(platform::ui::Button& button) {
    // The object must have an Image and a "Text" child, as Button() makes them. An icon keeps its
    // colour, so callers that want it in ink set its sprite again.
    button.gameObject().GetComponent<platform::ui::Image>()->color = art::palette::accent;
    button.gameObject().FindChild("Text")->GetComponent<platform::ui::Label>()->color =
        art::palette::ink;
    return button;
  }
  HudBuilder& hud() { return hud_; }

 private:
  platform::Scene& scene_;
  // Built from scene_, so it has to be declared after it: members are initialised in declaration
  // order.
  HudBuilder hud_{scene_};
};

// A level tile's face in one of its states.
platform::ui::SpriteRef LevelFace(const std::string& name, platform::ui::Color face) {
  platform::ui::Shape fill;
  fill.color = face;
  fill.round = 0.2f;
  return MakeSprite(name, {fill});
}

// The fewest levels of any mode, so that no mode shows a button for a level it lacks.
int LevelButtonCount(const LevelCatalogue& catalogue) {
  // front() needs at least one mode in the catalogue. Modes of 12, 10 and 15 levels give 10.
  std::size_t count = catalogue.modes.front().levels.size();
  for (const auto& mode : catalogue.modes) count = std::min(count, mode.levels.size());
  return static_cast<int>(count);
}

// The coin balance at the top right, clear of the banner strip.
platform::ui::Label& CoinsPill(MenuUi& ui, GameObject& panel) {
  return ui.hud().ReadOut("CoinsText", panel, Anchor::TopRight(), {-100, 44}, {170, 56},
                          art::icons::Icon("coins"), "0");
}

// A screen's title under the banner strip.
platform::ui::Label& Title(MenuUi& ui, GameObject& panel, const std::string& text) {
  auto& title = ui.Label("Title", panel, {0, 132}, text, Anchor::Top());
  title.size = {520, 60};
  title.fontSize = 38;
  title.color = art::palette::onPrimary;
  title.background = art::palette::hudPlate;
  return title;
}

// Makes the title screen, created with shown set to true, and fills the controller's fields for
// it. It has to run before the builders that hang their entrance buttons on MainMenuPanel or lead
// back to it.
void BuildMainPanel(MenuUi& ui, GameObject& canvas, MainMenuController& menu) {
  GameObject& panel = ui.Panel("MainMenuPanel", canvas, true, {1280, 720});
  // The live backdrop shows through the main menu; every other screen is opaque.
  panel.GetComponent<platform::ui::Image>()->color = platform::ui::Color::Clear();
  menu.MainMenuPanel = panel;
  Title(ui, panel, "City Bus Driving");
  menu.coinsTxtMainMenu = CoinsPill(ui, panel);
  auto& start =
      ui.Accent(ui.Button("StartButton", panel, {0, -20}, "Play", {}, Anchor::Center(), {300, 84}));
  start.gameObject().FindChild("Text")->GetComponent<platform::ui::Label>()->fontSize = 36;
  menu.StartBtn = ui.WithIcon(start, "play");
  // WithIcon uses the icon's default colour; the accent face has an ink caption, so the sprite is
  // replaced by an ink one to match.
  menu.StartBtn->gameObject().FindChild("Icon")->GetComponent<platform::ui::Image>()->sprite =
      art::icons::Icon("play", art::palette::ink);
  ui.WithIcon(ui.Button("ModesButton", panel, {0, 80}, "Modes",
                        [h = Handle<MainMenuController>(menu)] {
                          if (!h) return;
                          h->ShowModeSelection(true);
                          // The panel is read from the controller when the button is tapped, not
                          // captured now, because BuildModePanel has yet to make it.
                          if (h->ModeSelectionPanel)
                            platform::ui::ShowOnTop(*h->ModeSelectionPanel);
                        },
                        Anchor::Center(), {300, 64}),
              "modes");
  menu.settingsBtn = ui.WithIcon(
      ui.Button("SettingsButton", panel, {0, 160}, "Settings",
                Bind(menu, &MainMenuController::OnSettingsBtnClick), Anchor::Center(), {300, 64}),
      "gear");
  const Anchor bottom = Anchor::Bottom();
  const Vec2 small{176, 56};
  // The five small buttons stand 190 apart and are 176 wide, which leaves 14 between neighbours
  // from -380 to 380.
  menu.shareGameBtn = ui.WithIcon(ui.Button(
                                      "ShareButton", panel, {0, -48}, "Share",
                                      [h = Handle<MainMenuController>(menu)] {
                                        if (!h) return;
                                        h->OnShareGameClick();
                                        h->ShareURL();
                                      },
                                      bottom, small),
                                  "share");
  menu.privacyBtn = ui.WithIcon(
      ui.Button("PrivacyButton", panel, {-380, -48}, "Privacy", {}, bottom, small), "privacy");
  menu.rateUsBtn = ui.WithIcon(
      ui.Button("RateUsButton", panel, {-190, -48}, "Rate us", {}, bottom, small), "rate");
  menu.moreGamesBtn = ui.WithIcon(
      ui.Button("MoreGamesButton", panel, {190, -48}, "Games", {}, bottom, small), "games");
  menu.exitBtn =
      ui.WithIcon(ui.Button("ExitButton", panel, {380, -48}, "Exit", {}, bottom, small), "exit");
  // These narrow buttons also hold an icon, so their captions are set smaller. The path goes
  // through the button's name because every button calls its label "Text".
  for (const char* name :
       {"ShareButton", "PrivacyButton", "RateUsButton", "MoreGamesButton", "ExitButton"})
    panel.FindChild(std::string(name) + "/Text")->GetComponent<platform::ui::Label>()->fontSize =
        20;
}

// A level's tile: its number at the top, a padlock while locked, its stars and best time
// below; the video offer under a locked tile.
void BuildLevelTile(MenuUi& ui, platform::Scene& scene, GameObject& row, MainMenuController& menu,
                    GameObject& video, int i) {
  // Five tiles a row, 170 apart, with rows 190 apart. Tile i = 7 is column 2 of row 1, so it lands
  // at {0, 120}; the columns run from -340 to 340 and are centred.
  const Vec2 at{-340.0f + 170.0f * static_cast<float>(i % 5),
                -70.0f + 190.0f * static_cast<float>(i / 5)};
  const Anchor c = Anchor::Center();
  // The caption counts from 1, while SelectedLevel and LevelTile take the index from 0.
  auto& button = ui.Button("Level" + std::to_string(i + 1), row, at, std::to_string(i + 1),
                           [h = Handle<MainMenuController>(menu), i] {
                             if (h) h->SelectedLevel(i);
                           },
                           c, {150, 130});
  GameObject& tile = button.gameObject();
  // Appended in call order, so LevelButtons[i] is the tile of level i only as long as the caller
  // counts up from 0.
  menu.LevelButtons.emplace_back(tile);
  auto& tiles = tile.AddComponent<LevelTile>();
  tiles.level = i;
  tiles.button = button;
  tiles.openInk = art::palette::onPrimary;
  tiles.lockedInk = art::palette::ink;
  auto* number = tile.FindChild("Text")->GetComponent<platform::ui::Label>();
  // Button() gave the number the whole face; it is cut down and raised by 30 to free the lower
  // part. Offsets inside the tile start from its own position, since a tile does not frame its
  // children.
  number->Place(c, {at.x, at.y - 30}, {80, 50});
  number->fontSize = 36;
  tiles.number = *number;
  auto& padlock = scene.CreateObject("Padlock", &tile).AddComponent<platform::ui::Image>();
  // The padlock reaches from 2 above the tile's middle to 46 below, the same space the stars and
  // best time use, so the two sets belong to different states of the tile.
  padlock.Place(c, {at.x, at.y + 22}, {48, 48});
  padlock.sprite = art::icons::Icon("lock", art::palette::ink);
  tiles.padlock = padlock;
  tiles.starEarned = art::icons::Icon("star");
  tiles.starMissing = art::icons::Icon("star_empty", art::palette::onPrimary);
  for (int s = 0; s < 3; ++s) {
    auto& star = scene.CreateObject("Star" + std::to_string(s + 1), &tile)
                     .AddComponent<platform::ui::Image>();
    star.Place(c, {at.x - 34 + 34.0f * static_cast<float>(s), at.y + 12}, {30, 30});
    tiles.stars.emplace_back(star);
  }
  auto& best = ui.Label("BestTime", tile, {at.x, at.y + 44}, "", c);
  best.size = {120, 28};
  best.fontSize = 18;
  tiles.bestTime = best;
  // Locked tiles take no taps, so the offer sits under each one.
  auto& offer = ui.WithIcon(
      ui.Button("Video", tile, {at.x, at.y + 97}, "Unlock",
                [h = Handle<MainMenuController>(menu), i, v = Handle<GameObject>(video)] {
                  if (!h || !v) return;
                  // The controller is told the level before the prompt is raised: all tiles share
                  // one prompt, and its Yes button passes no index.
                  h->WatchVideoPanelPopUp(i);
                  platform::ui::ShowOnTop(*v);
                },
                c, {150, 56}),
      "video");
  offer.gameObject().FindChild("Text")->GetComponent<platform::ui::Label>()->fontSize = 20;
  tiles.unlockOffer = offer.gameObject();
}

// Makes one set of level buttons for all modes, which is why the count comes from
// LevelButtonCount. It also asks for the no-video prompt on the canvas that BuildSpinner and
// BuildRewards look up later, so it has to run before them.
void BuildLevelPanel(MenuUi& ui, platform::Scene& scene, GameObject& canvas,
                     MainMenuController& menu, int levels) {
  GameObject& panel = ui.Panel("LevelSelectionPanel", canvas, false, {1280, 720});
  menu.LevelSelectionPanel = panel;
  Title(ui, panel, "Choose a level");
  menu.coinsTxtlevelscreen = CoinsPill(ui, panel);
  GameObject& row = scene.CreateObject("Levels", &panel);
  // Made before the tiles, because each tile's offer captures a Handle to it.
  GameObject& video = ui.Prompt("WatchVideoPanel", canvas, "Watch a video to open this level?");
  for (int i = 0; i < levels; ++i) BuildLevelTile(ui, scene, row, menu, video, i);
  // Joins the unlock action and the no-video prompt into one callable, which is copied into the
  // Yes button's lambda.
  auto ask = RewardedVideoPrompt::Asking(ui.hud().NoVideoPrompt(canvas),
                                         Bind(menu, &MainMenuController::WatchVideoToUnlocklevel));
  ui.Button("Yes", ui.Box(video), {-130, 80}, "Watch", [v = Handle<GameObject>(video), ask] {
    // The question is put away before the video is asked for, so that it is not left standing over
    // the level screen afterwards.
    if (v) v->SetActive(false);
    ask();
  });
  ui.Button("No", ui.Box(video), {130, 80}, "No thanks", ShowAction(video, false));
  ui.WithIcon(ui.Accent(ui.Button("PlayButton", panel, {0, -60}, "Play",
                                  Bind(menu, &MainMenuController::GotoGameplay), Anchor::Bottom(),
                                  {280, 72})),
              "play")
      .gameObject()
      .FindChild("Icon")
      ->GetComponent<platform::ui::Image>()
      ->sprite = art::icons::Icon("play", art::palette::ink);
  // Back captures the main panel itself, so MainMenuPanel must be set by now. The level panel is
  // hidden first, then the main one is shown.
  ui.WithIcon(
      ui.Button("BackButton", panel, {110, -60}, "Back",
                [p = Handle<GameObject>(panel), m = Handle<GameObject>(*menu.MainMenuPanel)] {
                  if (p) p->SetActive(false);
                  if (m) platform::ui::ShowOnTop(*m);
                },
                Anchor::BottomLeft(), {180, 64}),
      "back");
}

// A mode's card: a picture of the mode over its name.
platform::ui::Button& ModeCard(MenuUi& ui, GameObject& panel, const std::string& name,
                               const std::string& caption, float x, platform::ui::SpriteRef picture,
                               std::function<void()> pick) {
  const Anchor c = Anchor::Center();
  auto& card = ui.Button(name, panel, {x, -20}, caption, std::move(pick), c, {260, 210});
  auto* text = card.gameObject().FindChild("Text")->GetComponent<platform::ui::Label>();
  // The card is 210 high around y -20 and so spans -125 to 85. The caption moves down to 58, near
  // the lower edge, and the picture takes the space above; its height follows from its width and
  // aspect, so it is not stretched.
  text->Place(c, {x, 58}, {240, 50});
  const float width = 236;
  ui.hud()
      .Image("Picture", card.gameObject(), c, {x, -48},
             {width, width / art::icons::kModePictureAspect})
      .sprite = std::move(picture);
  return card;
}

// Makes two mode cards whatever the catalogue holds and hands them to a ModeSelection component on
// the panel, along with the buttons that confirm or leave.
void BuildModePanel(MenuUi& ui, GameObject& canvas, MainMenuController& menu,
                    const LevelCatalogue& catalogue) {
  GameObject& panel = ui.Panel("ModeSelectionPanel", canvas, false);
  menu.ModeSelectionPanel = panel;
  auto& modes = panel.AddComponent<ModeSelection>();
  // Tells the component how many cards have a mode behind them: a catalogue of one mode gives 1,
  // one of five gives 2.
  modes.modeCount = static_cast<int>(std::min<std::size_t>(2, catalogue.modes.size()));
  auto& title = ui.Label("Title", panel, {0, -212}, "Choose a mode");
  title.fontSize = 34;
  modes.cashTxt = ui.hud().ReadOut("CashText", panel, Anchor::TopRight(), {-100, 40}, {170, 56},
                                   art::icons::Icon("coins"), "0");
  // A card without a mode still needs a caption: with one mode in the catalogue, name(1) gives
  // "Mode 2". Capturing by reference works because the lambda is called only while this function
  // runs.
  auto name = [&](std::size_t m) {
    return m < catalogue.modes.size() ? catalogue.modes[m].name : "Mode " + std::to_string(m + 1);
  };
  // Makes one click action per card. Unlike name, the inner lambda outlives this function, so it
  // carries copies of the handle and the mode index.
  auto pick = [h = Handle<ModeSelection>(modes)](int mode) {
    return [h, mode] {
      if (h) h->OnModeBtnClicked(mode);
    };
  };
  modes.zombieModeBtn =
      ModeCard(ui, panel, "Mode0Button", name(0), -150, art::icons::CityModePicture(), pick(0));
  modes.storyModeBtn =
      ModeCard(ui, panel, "Mode1Button", name(1), 150, art::icons::StoryModePicture(), pick(1));
  modes.chosenFace = art::palette::success;
  modes.otherFace = art::palette::primary;
  modes.modeSelectedBtn = ui.Accent(ui.Button("SelectButton", panel, {130, 195}, "Select",
                                              Bind(modes, &ModeSelection::OnSelectBtnClick)));
  modes.backBtn = ui.WithIcon(ui.Button("BackButton", panel, {-130, 195}, "Back"), "back");
}

void BuildSettings(MenuUi& ui, GameObject& canvas, MainMenuController& menu) {
  // The controllers stay active, so the stored choices apply when the menu opens.
  GameObject& controllers = canvas.scene().CreateObject("SettingsControllers", &canvas);
  SettingsSheet sheet = BuildSettingsSheet(ui.hud(), canvas, controllers);
  menu.SettingsPanel = sheet.panel;
  menu.settingCloseBtn = sheet.close;
  GraphicsSettingScript& graphics = sheet.graphics;
  // The menu's sky is seen through this camera, so the effect switch shows at once.
  GameObject& camera = controllers.scene().CreateObject("MenuCamera");
  camera.transform().SetPosition({0, 2, 0});
  camera.transform().SetRotation(platform::Quat::Euler(-12, 0, 0));
  camera.AddComponent<platform::Camera>().fieldOfView = 50;
  // Needs the backdrop to be built already. If there is no bus, the camera gets no BackdropCamera
  // and keeps the pose set above.
  if (GameObject* bus = controllers.scene().Find("Backdrop/Bus", true))
    camera.AddComponent<BackdropCamera>().target = *bus;
  graphics.camEffect = camera.AddComponent<platform::ColorGrading>();
}

// A question with a yes and a no button; the menu controller binds what they do.
GameObject& YesNoPrompt(MenuUi& ui, GameObject& canvas, const std::string& name,
                        const std::string& question, const std::string& yes, const std::string& no,
                        MainMenuController::ButtonRef& yesBtn,
                        MainMenuController::ButtonRef& noBtn) {
  // yesBtn and noBtn are the controller's own fields, filled through the references while the
  // prompt is made; the returned object goes into the matching panel field.
  GameObject& prompt = ui.Prompt(name, canvas, question);
  yesBtn = ui.Button("Yes", ui.Box(prompt), {-120, 80}, yes);
  noBtn = ui.Button("No", ui.Box(prompt), {120, 80}, no);
  return prompt;
}

// The four questions differ only in their words and in the fields they fill. The message prompt is
// created without words and its label is kept in msgText, so that one prompt can serve for
// different messages.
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
  GameObject& loading = ui.hud().LoadingScreen(canvas);
  menu.LoadingScreenObj = loading;
}

// The wheel turns on 2D physics; segment i starts at 90 + 45 i degrees, under a pointer at the
// top. Physics units are metres of the wheel's own plane; 100 pixels each on screen.
void BuildSpinner(MenuUi& ui, platform::Scene& scene, GameObject& canvas, GameObject& mainPanel) {
  GameObject& root = ui.Panel("SpinnerScreen", canvas, false, {1280, 720});
  auto& spinner = root.AddComponent<GiftSpinner>();
  spinner.RootObject = root;
  Title(ui, root, "Free spin");
  // The one list of prizes: the wheel's picture is drawn from it and segment i pays amounts[i], so
  // picture and payout agree. The loop and its 45 degree steps count on exactly eight entries.
  const int amounts[] = {100, 200, 300, 500, 50, 1000, 150, 250};
  GameObject& wheel = scene.CreateObject("Wheel", &root);
  wheel.AddComponent<platform::ui::Image>().Place(Anchor::Center(), {0, 24}, {380, 380});
  wheel.GetComponent<platform::ui::Image>()->sprite =
      art::icons::GiftWheel(std::vector<int>(std::begin(amounts), std::end(amounts)));
  auto& body = wheel.AddComponent<platform::Rigidbody2D>();
  // With its position frozen and gravity off the body can only turn, and the angular drag below
  // slows a spin down.
  body.freezePosition = true;
  body.gravityScale = 0;
  body.inertia = 0.5f;
  body.angularDrag = 1.2f;
  spinner.Wheel = wheel;
  constexpr float kRadius = 1.5f;
  for (int i = 0; i < 8; ++i) {
    GameObject& segment = scene.CreateObject("Segment" + std::to_string(i + 1), &wheel);
    // For i = 2 the angle is 90 + 90 = 180 degrees, so the segment worth 300 starts at (-1.5, 0).
    // Neighbouring centres are about 1.15 apart, so the half-unit boxes never overlap. The
    // position is local, which makes the segments travel round with the wheel.
    const float a = (90.0f + 45.0f * static_cast<float>(i)) * platform::kDegToRad;
    segment.transform().SetLocalPosition({kRadius * std::cos(a), kRadius * std::sin(a), 0});
    segment.SetTag("Item");
    segment.AddComponent<platform::Collider2D>().size = {0.5f, 0.5f};
    auto& item = segment.AddComponent<SpinnerItem>();
    item.RewardAmount = amounts[i];
    item.RewardImage = art::icons::Icon("coins");
  }
  GameObject& pointer = scene.CreateObject("Pointer", &root);
  // A child of the screen, not of the wheel, so it stays put while the segments pass. It stands
  // where segment 0 starts, and as a trigger it detects overlaps without pushing the wheel.
  pointer.transform().SetPosition({0, kRadius, 0});
  auto& area = pointer.AddComponent<platform::Collider2D>();
  area.isTrigger = true;
  area.size = {0.2f, 0.6f};
  pointer.AddComponent<SpinnerPointer>().Spinner = spinner;
  // The pointer the prize stops under, at the wheel's top.
  ui.hud().Image("PointerMark", root, Anchor::Center(), {0, -172}, {64, 64}).sprite =
      art::icons::Icon("stop", art::palette::danger);
  ui.WithIcon(
        ui.Accent(ui.Button("SpinButton", root, {0, -64}, "Spin",
                            Bind(spinner, &GiftSpinner::RotateWheel), Anchor::Bottom(), {260, 72})),
        "play")
      .gameObject()
      .FindChild("Icon")
      ->GetComponent<platform::ui::Image>()
      ->sprite = art::icons::Icon("play", art::palette::ink);
  ui.hud().IconButton("CloseButton", root, Anchor::TopRight(), {-44, 44}, {72, 72},
                      art::icons::Icon("close"), ShowAction(root, false));

  GameObject& popup = ui.Panel("RewardPopUp", root, false, {560, 380});
  spinner.RewardPopUpScreen = popup;
  ui.Label("Title", popup, {0, -140}, "You won").fontSize = 34;
  spinner.RewardIcon = scene.CreateObject("RewardIcon", &popup).AddComponent<platform::ui::Image>();
  spinner.RewardIcon->Place(Anchor::Center(), {0, -55}, {96, 96});
  spinner.rewardAmountText = ui.Label("AmountText", popup, {0, 25});
  spinner.rewardAmountText->fontSize = 34;
  // The video action goes through the same no-video prompt as level unlocking. The prompt is
  // looked up by name and dereferenced, so it must be on the canvas by now.
  spinner.Coins2xButton =
      ui.WithIcon(
            ui.Button("DoubleButton", popup, {-130, 125}, "2x video",
                      RewardedVideoPrompt::Asking(
                          *canvas.FindChild("NoVideoPanel")->GetComponent<RewardedVideoPrompt>(),
                          Bind(spinner, &GiftSpinner::WatchVideo2X)),
                      Anchor::Center(), {240, 64}),
            "video")
          .gameObject();
  // The menu's coin labels follow the payout at once.
  ui.Accent(ui.Button("CollectButton", popup, {130, 125}, "Collect",
                      [h = Handle<GiftSpinner>(spinner)] {
                        // The coins are collected first and the labels updated after; the other
                        // way round they would still show the old balance.
                        if (h) h->CollectCoins();
                        if (MainMenuController::instance)
                          MainMenuController::instance->UpdateCoins();
                      },
                      Anchor::Center(), {240, 64}));

  // The entrance is made here because its action needs the finished screen. The entrances on the
  // left are 64 high and centred 80 apart, at -40, 40 and 120, which leaves 16 between them.
  ui.WithIcon(ui.Button("SpinnerButton", mainPanel, {135, -40}, "Free spin", ShowAction(root, true),
                        {0, 0.5f}, {230, 64}),
              "gift");
}

// Seven day cards across the daily reward window.
void BuildDayCards(MenuUi& ui, GameObject& window, DailyRewards& calendar) {
  // Makes one card per entry of calendar.rewards, so that list has to be filled before this runs.
  auto& cards = window.AddComponent<DailyCalendarCards>();
  cards.calendar = calendar;
  cards.claimedFace = art::palette::secondary;
  cards.todayFace = art::palette::accent;
  cards.aheadFace = art::palette::card;
  cards.todayInk = cards.ink = art::palette::ink;
  HudBuilder& hud = ui.hud();
  const Anchor c = Anchor::Center();
  for (std::size_t i = 0; i < calendar.rewards.size(); ++i) {
    // Cards are 94 wide and 102 apart, leaving 8 between them. Seven run from -306 to 306 and end
    // at 353, inside the 380 on each side of the window; an eighth would stick out at the right.
    const float x = -306.0f + 102.0f * static_cast<float>(i);
    auto& face = hud.Image("Day" + std::to_string(i + 1), window, c, {x, 0}, {94, 150});
    // Lets the parts below be placed from the card's own box, so their offsets are the same for
    // every day.
    face.framesChildren = true;
    GameObject& card = face.gameObject();
    DailyCalendarCards::Card entry;
    entry.face = face;
    entry.day = hud.Label("DayText", card, c, {0, -52}, {88, 30}, "Day " + std::to_string(i + 1));
    entry.day->fontSize = 18;
    hud.Image("Coin", card, c, {0, -4}, {50, 50}).sprite = art::icons::Icon("coins");
    entry.amount = hud.Label("AmountText", card, c, {0, 44}, {88, 30},
                             std::to_string(calendar.rewards[i].amount));
    entry.amount->fontSize = 20;
    auto& tick = hud.Image("Tick", card, Anchor::TopRight(), {-16, 16}, {26, 26});
    tick.sprite = art::icons::Icon("check", art::palette::success);
    entry.tick = tick;
    cards.cards.push_back(entry);
  }
}

// Builds the daily calendar with its window, then the timed free gift. DailyRewards and
// TimedRewards sit on objects of their own under the canvas, not in the window, so they stay
// active while the window is hidden.
void BuildRewards(MenuUi& ui, platform::Scene& scene, GameObject& canvas, GameObject& mainPanel) {
  GameObject& kit = scene.CreateObject("DailyRewards", &canvas);
  auto& calendar = kit.AddComponent<DailyRewards>();
  kit.AddComponent<IntegrationDailyRewards>();
  for (int amount : {100, 150, 200, 250, 300, 400, 500})
    calendar.rewards.push_back({"Coins", amount, art::icons::Icon("coins")});

  GameObject& window = ui.Panel("DailyRewardWindow", canvas, false);
  calendar.window = window;
  auto& daily = window.AddComponent<DailyRewardWindow>();
  daily.dailyRewards = calendar;
  daily.noVideo = canvas.FindChild("NoVideoPanel")->GetComponent<RewardedVideoPrompt>();
  ui.Label("Title", window, {0, -215}, "Daily reward").fontSize = 34;
  daily.dayText = ui.Label("DayText", window, {0, -160});
  daily.dayText->size = {600, 40};
  daily.dayText->fontSize = 22;
  BuildDayCards(ui, window, calendar);
  // Made without an action: this button and those of the popup are handed to DailyRewardWindow
  // through its fields.
  daily.claimButton = ui.Accent(
      ui.Button("ClaimButton", window, {0, 190}, "Claim", {}, Anchor::Center(), {260, 68}));
  daily.closeButtons.push_back(ui.hud().IconButton("CloseButton", window, Anchor::TopRight(),
                                                   {-40, 40}, {60, 60}, art::icons::Icon("close"),
                                                   nullptr));
  GameObject& popup = ui.Panel("RewardPopup", window, false, {560, 380});
  daily.rewardPopup = popup;
  daily.rewardText = ui.Label("RewardText", popup, {0, -20});
  daily.rewardText->fontSize = 30;
  daily.rewardImage = scene.CreateObject("RewardImage", &popup).AddComponent<platform::ui::Image>();
  daily.rewardImage->Place(Anchor::Center(), {0, -110}, {96, 96});
  daily.button2xCoins = ui.WithIcon(
      ui.Button("DoubleButton", popup, {-130, 110}, "2x video", {}, Anchor::Center(), {240, 64}),
      "video");
  daily.collectButton = ui.Accent(
      ui.Button("CollectButton", popup, {130, 110}, "Collect", {}, Anchor::Center(), {240, 64}));
  daily.closeButtons.push_back(ui.hud().IconButton("CloseButton", popup, Anchor::TopRight(),
                                                   {-36, 36}, {52, 52}, art::icons::Icon("close"),
                                                   nullptr));
  ui.WithIcon(ui.Button("DailyButton", mainPanel, {135, 40}, "Daily gift", ShowAction(window, true),
                        {0, 0.5f}, {230, 64}),
              "calendar");

  GameObject& timedKit = scene.CreateObject("TimedRewards", &canvas);
  auto& timed = timedKit.AddComponent<platform::rewards::TimedRewards>();
  timed.rewards = {{"Coins", 50, MakeSprite("gift_coins")}};
  timed.interval = 4 * 3600;
  timedKit.AddComponent<IntegrationTimedRewards>();
  auto& gift = timedKit.AddComponent<FreeGift>();
  gift.message = ui.Label("FreeGiftText", mainPanel, {135, 180}, "", {0, 0.5f});
  gift.message->size = {230, 44};
  gift.message->fontSize = 18;
  gift.message->color = art::palette::onPrimary;
  gift.message->background = art::palette::hudPlate;
  // The message starts hidden. Only the label's own object is switched off; FreeGift sits on the
  // kit and stays active, so it can still bring the message up.
  gift.message->gameObject().SetActive(false);
  ui.WithIcon(ui.Button("FreeGiftButton", mainPanel, {135, 120}, "Free gift",
                        Bind(gift, &FreeGift::Claim), {0, 0.5f}, {230, 64}),
              "gift");
}

// The update screen the remote configuration may call up, over everything else. The store's
// description gets room for four lines; Later sits under Update, so a forced update (no Later)
// still has its one button in the middle.
void BuildUpdateScreen(MenuUi& ui, platform::Scene& scene, GameObject& canvas) {
  GameObject& screen = ui.Panel("AppUpdateScreen", canvas, false, {620, 420});
  // Sits on an object of its own, because the screen starts hidden: a component on the screen
  // would be inactive with it and could not bring it up.
  auto& update = scene.CreateObject("AppUpdate").AddComponent<CustomAppUpdate>();
  update.inAppUpdateScreen = screen;
  update.titleText = ui.Label("Title", screen, {0, -150});
  update.titleText->size = {560, 50};
  update.ShortDescText = ui.Label("ShortDesc", screen, {0, -70});
  // 112 for four lines is 28 a line at font size 20. descriptionLimit belongs to this box and font
  // size and has to change with them.
  update.ShortDescText->size = {500, 112};
  update.ShortDescText->fontSize = 20;
  update.AppPlatform = CustomAppUpdate::Platform::GooglePlay;
  update.titleLimit = 24;         // after "Update ", on one line at heading size
  update.descriptionLimit = 170;  // four lines at body size
  ui.Button("UpdateButton", screen, {0, 50}, "Update", Bind(update, &CustomAppUpdate::UpdateNow),
            Anchor::Center(), {260, 64});
  // Kept as a whole object, so that hiding it takes the face and the caption together.
  update.laterBtn = ui.Button("LaterButton", screen, {0, 134}, "Later", ShowAction(screen, false),
                              Anchor::Center(), {260, 64})
                        .gameObject();
}

// Our other games, one icon at a time.
void BuildCrossPromotion(MenuUi& ui, GameObject& mainPanel) {
  auto& button =
      ui.Button("PromotionButton", mainPanel, {-95, 0}, "Our games", {}, {1, 0.5f}, {150, 150});
  auto* caption = button.gameObject().FindChild("Text")->GetComponent<platform::ui::Label>();
  // Added to the offset Button() gave, so the caption is centred 50 below the middle; at 36 high
  // it ends at 68, inside the button's edge at 75.
  caption->offset.y += 50;
  caption->size = {140, 36};
  caption->fontSize = 20;
  auto& promotion = button.gameObject().AddComponent<InAppPromotion>();
  promotion.ButtonImage = button.gameObject().GetComponent<platform::ui::Image>();
  for (const char* game : {"citytaxi", "truckhaul", "coachtour"}) {
    // Icon and link are pushed as a pair, so that one index serves both lists. Keep them the same
    // length when a game is added or dropped.
    promotion.CrossPromotionIcons.push_back(art::icons::Icon(std::string("promo_") + game));
    promotion.CrossPromotionLinks.push_back(std::string("market://details?id=com.citybus.") + game);
  }
  // Gives the button a picture from the start. front() needs a non-empty list, so this has to come
  // after the loop.
  promotion.ButtonImage->sprite = promotion.CrossPromotionIcons.front();
  button.AddListener(Bind(promotion, &InAppPromotion::OpenLink));
}

}  // namespace

// Returns a builder and builds nothing yet. The folder is captured by copy, so the builder can be
// kept and run later, or more than once, after the caller's path is gone.
platform::SceneBuilder MainMenuSceneBuilder(std::filesystem::path dataDir) {
  return [dataDir](platform::Scene& scene) {
    const LevelCatalogue& catalogue = SharedLevelCatalogue(dataDir);
    BuildMenuBackdrop(scene, dataDir);
    // Lives only as long as this build, so no button callback may capture it.
    MenuUi ui(scene);
    GameObject& canvas = scene.CreateObject("MenuCanvas");
    auto& menu = scene.CreateObject("MainMenuController").AddComponent<MainMenuController>();
    menu.LockedBtn = LevelFace("level_locked", art::palette::secondary);
    menu.UnlockedBtn = LevelFace("level_unlocked", art::palette::primary);
    menu.SelectedBtn = LevelFace("level_selected", art::palette::success);
    // Sets MainMenuPanel, which the calls below dereference, BuildLevelPanel first among them.
    BuildMainPanel(ui, canvas, menu);
    BuildLevelPanel(ui, scene, canvas, menu, LevelButtonCount(catalogue));
    BuildModePanel(ui, canvas, menu, catalogue);
    BuildSettings(ui, canvas, menu);
    BuildPrompts(ui, canvas, menu);
    BuildSpinner(ui, scene, canvas, *menu.MainMenuPanel);
    BuildRewards(ui, scene, canvas, *menu.MainMenuPanel);
    BuildCrossPromotion(ui, *menu.MainMenuPanel);
    BuildUpdateScreen(ui, scene, canvas);
    scene.CreateObject("Notifications")
        .AddComponent<FirebaseNotifications>()
        .SubscriptionEventName = "citybus";
    // A direct child of the canvas, not of a panel, so hiding one screen for another does not
    // switch it off.
    GameObject& fps = scene.CreateObject("FPSDisplay", &canvas);
    auto& rate = fps.AddComponent<platform::ui::Label>();
    rate.Place(Anchor::TopLeft(), {70, 22}, {120, 30});
    rate.fontSize = 18;
    rate.color = art::palette::onPrimary;
    rate.background = art::palette::hudPlate;
    fps.AddComponent<FPSDisplay>();
  };
}

// Makes the builder for the default data folder and runs it at once on the given scene.
void BuildMainMenuScene(platform::Scene& scene) {
  MainMenuSceneBuilder(DefaultDataDir())(scene);
}

}  // namespace scenes
