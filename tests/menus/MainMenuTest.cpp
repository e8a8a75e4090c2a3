// The main menu's level locks, level choice, video unlocks, prompts and the load of the
// gameplay scene; and the mode-selection panel that feeds it.
#include "menus/MainMenuController.h"

#include "MenuFixture.h"
#include "menus/ModeSelection.h"
#include "platform/ads/AdMediation.h"
#include "services/AdsManager.h"

using platform::ads::AdKind;
using platform::ads::AdMediation;
using platform::ads::AdNetwork;

namespace {

// Builds a menu by hand, with stand-alone panels and buttons. Preferences that decide the locks go
// in before BuildMenu, as the menu paints them when it is first activated.
class MainMenuTest : public MenuFixture {
 protected:
  MainMenuController* menu = nullptr;
  ModeSelection* modes = nullptr;
  platform::ui::SpriteRef locked = platform::ui::MakeSprite("locked");
  platform::ui::SpriteRef unlocked = platform::ui::MakeSprite("unlocked");
  platform::ui::SpriteRef selected = platform::ui::MakeSprite("selected");
  // Counts builds of the gameplay scene, so that a test can tell one load from a repeated one.
  int gameplayBuilds = 0;

  void SetUp() override {
    // The flag is static and would otherwise carry over from one test to the next.
    ModeSelection::storyMode = false;
    engine.AddScene("Menu", [](platform::Scene&) {});
    // Only registered scenes can be loaded; asking for another name just logs that it is not in
    // the build list.
    engine.AddScene("Gameplay", [this](platform::Scene&) { ++gameplayBuilds; });
  }

  // A prompt laid out as the menu's panels are: panel / box / buttons.
  platform::Handle<platform::GameObject> Prompt(const std::string& name,
                                                platform::Handle<platform::ui::Button>* no) {
    // The button sits two levels below the panel, so a prompt that closes itself has to hide the
    // panel and not just the box. With a null argument no button is made. The panel starts
    // inactive, as a closed prompt.
    auto& panel = Make(name);
    auto& box = Make("Box", &panel);
    if (no) *no = MakeButton("No", &box);
    panel.SetActive(false);
    return panel;
  }

  // Without withModes the menu has no mode panel and modes stays null. Level buttons are numbered
  // from 0, matching the level numbers in the preferences.
  void BuildMenu(int levels = 8, bool withModes = false, bool withSounds = true) {
    engine.Build([&] {
      if (withSounds) MakeSoundsController();
      auto& root = Make("Menu");
      menu = &root.AddComponent<MainMenuController>();
      // Three distinct sprites, so that Locks can read the state of a button from its picture
      // alone.
      menu->LockedBtn = locked;
      menu->UnlockedBtn = unlocked;
      menu->SelectedBtn = selected;
      menu->MainMenuPanel = Make("MainPanel");
      menu->StartBtn = MakeButton("Start", menu->MainMenuPanel.get());
      menu->privacyBtn = MakeButton("Privacy", menu->MainMenuPanel.get());
      menu->exitBtn = MakeButton("Exit", menu->MainMenuPanel.get());
      menu->coinsTxtMainMenu = MakeLabel("Coins", menu->MainMenuPanel.get());
      menu->LevelSelectionPanel = Make("LevelPanel");
      menu->LevelSelectionPanel->SetActive(false);
      menu->coinsTxtlevelscreen = MakeLabel("Coins", menu->LevelSelectionPanel.get());
      for (int i = 0; i < levels; ++i)
        menu->LevelButtons.emplace_back(
            &MakeButton("Level" + std::to_string(i), menu->LevelSelectionPanel.get()).gameObject());
      menu->PrivacyPanel = Prompt("PrivacyPanel", &menu->privacyNoBtn);
      menu->ExitPanel = Prompt("ExitPanel", &menu->exitNoBtn);
      // The child at 0 is the box made by Prompt, so this has to come after the exit panel is
      // built.
      menu->exitYesBtn = MakeButton("Yes", menu->ExitPanel->child(0));
      menu->LoadingScreenObj = Make("Loading");
      menu->LoadingScreenObj->SetActive(false);
      if (withModes) {
        auto& panel = Make("ModePanel");
        modes = &panel.AddComponent<ModeSelection>();
        modes->backBtn = MakeButton("Back", &panel);
        modes->cashTxt = MakeLabel("Cash", &panel);
        menu->ModeSelectionPanel = panel;
      }
    });
    // The first frame activates the menu, which paints the locks and fills the coin labels.
    engine.Step();
  }

  platform::ui::Button& Level(int i) {
    return *menu->LevelButtons[static_cast<std::size_t>(i)]->GetComponent<platform::ui::Button>();
  }
  const platform::ui::SpriteRef& Picture(int i) {
    return menu->LevelButtons[static_cast<std::size_t>(i)]
        ->GetComponent<platform::ui::Image>()
        ->sprite;
  }
  // 'o' open (interactable, unlocked picture), 'x' locked, 's' selected picture.
  std::string Locks() {
    // One character per level button, in order. '?' means a picture that is none of the three, and
    // '!' means that picture and button disagree.
    std::string out;
    for (int i = 0; i < static_cast<int>(menu->LevelButtons.size()); ++i) {
      const auto& p = Picture(i);
      char c = p == selected ? 's' : p == unlocked ? 'o' : p == locked ? 'x' : '?';
      // An open picture needs an interactable button and a locked one must not have it. The
      // selected picture is exempt because a locked level can be marked as picked too.
      if ((c == 'o') != Level(i).interactable && c != 's') c = '!';
      out += c;
    }
    return out;
  }
  // The key is the mode number followed by the name, as in "1UnlockedLevel". The value is the
  // highest open level counted from 0, so 4 opens five levels.
  void Unlocked(int mode, int level) {
    prefs().SetInt(std::to_string(mode) + "UnlockedLevel", level);
  }
  // Gives -1 when no level was ever stored for the mode.
  int StoredSelection(int mode) {
    return prefs().GetInt(std::to_string(mode) + "SelectedLevel", -1);
  }
};

TEST_F(MainMenuTest, FirstRunOpensOnlyTheFirstLevelAndStartsMenuMusic) {
  BuildMenu();
  // With nothing stored the highest open level is 0, so one button is open and seven are locked.
  EXPECT_EQ(Locks(), "oxxxxxxx");
  EXPECT_TRUE(log.Contains("Unlocked level : 0"));
  EXPECT_EQ(MainMenuController::instance.get(), menu);
  EXPECT_EQ(SoundsController::Instance->MusicPlayer->clip->name, "menu_music");
  EXPECT_EQ(engine.application().sleepTimeout(), platform::Application::kNeverSleep);
}

TEST_F(MainMenuTest, PlayedAndVideoUnlockedLevelsAreOpen) {
  // Opens 0 to 4. The video then adds 6 on its own, leaving 5 and 7 locked.
  Unlocked(0, 4);
  prefs().SetInt("LevelunlockedByVideo6", 1);
  prefs().SetInt("LevelunlockedByVideo2", 5);  // only the value 1 unlocks, and 2 is open anyway
  BuildMenu();
  EXPECT_EQ(Locks(), "oooooxox");
}

TEST_F(MainMenuTest, SelectingLevelsStoresOnlyOpenOnesButMarksEither) {
  Unlocked(0, 2);
  BuildMenu();
  menu->SelectedLevel(1);
  EXPECT_EQ(StoredSelection(0), 1);
  // The mark replaces the open picture of level 1; levels 0 and 2 keep theirs.
  EXPECT_EQ(Locks(), "osoxxxxx");
  EXPECT_EQ(Clicks(), 1);

  menu->SelectedLevel(5);  // locked: nothing stored, yet it shows as picked
  EXPECT_EQ(StoredSelection(0), 1);
  EXPECT_EQ(Picture(5), selected);
  EXPECT_FALSE(Level(5).interactable);
  // Only one level is marked at a time, so the earlier pick gets its open picture back.
  EXPECT_EQ(Picture(1), unlocked);
  // Painting the locks again works from the stored progress, which drops the mark and shows level
  // 5 as locked.
  menu->CheckLevelUnlocked();
  EXPECT_EQ(Locks(), "oooxxxxx");
}

TEST_F(MainMenuTest, SelectionGoesUnderTheSelectedModesKey) {
  // Stored before the build, so the menu starts in mode 1 and reads that mode's progress: 3 opens
  // levels 0 to 3.
  prefs().SetInt("SelectedMode", 1);
  Unlocked(1, 3);
  BuildMenu();
  EXPECT_EQ(Locks(), "ooooxxxx");
  menu->SelectedLevel(3);
  EXPECT_EQ(StoredSelection(1), 3);
  EXPECT_EQ(StoredSelection(0), -1);
}

TEST_F(MainMenuTest, LevelUnlockedByVideoInOneModeIsOpenInAnother) {
  BuildMenu(8, /*withModes=*/true);
  // Remembers level 3, which the unlock on the next line then acts on; the order of the two calls
  // matters.
  menu->WatchVideoPanelPopUp(3);
  menu->VideoUnlocklevel();
  // The key holds the level but no mode number, which is why the unlock counts in every mode.
  EXPECT_EQ(prefs().GetInt("LevelunlockedByVideo3", 0), 1);
  EXPECT_EQ(Locks(), "oxxoxxxx");
  EXPECT_EQ(Specials(), 1);
  modes->OnModeBtnClicked(1);  // the mode panel repaints the locks for the new mode
  EXPECT_EQ(Locks(), "oxxoxxxx");
  // Mode 1 has no progress of its own, yet the level can be stored because the video opened it.
  menu->SelectedLevel(3);
  EXPECT_EQ(StoredSelection(1), 3);
}

TEST_F(MainMenuTest, ModeChangeRepaintsTheLocksOfTheChosenMode) {
  Unlocked(0, 5);
  BuildMenu(8, /*withModes=*/true);
  EXPECT_EQ(Locks(), "ooooooxx");
  modes->OnModeBtnClicked(1);
  // Mode 1 has no stored progress, so only its first level is open; going back to mode 0 shows its
  // six again.
  EXPECT_EQ(Locks(), "oxxxxxxx");
  modes->OnModeBtnClicked(0);
  EXPECT_EQ(Locks(), "ooooooxx");
}

// Adds the ads manager and brings a rewarded video for level 4 to the point of playing. Each test
// then ends that video itself, completed or skipped.
class VideoUnlockTest : public MainMenuTest {
 protected:
  AdMediation* mediation = nullptr;
  void BuildWithAds() {
    engine.Build([&] { Make("Ads").AddComponent<AdsManager>().BannerOnStart = false; });
    BuildMenu();
    mediation = &engine.system<AdMediation>();
    // The video has to be ready before the menu asks for it, or nothing would be playing
    // afterwards.
    mediation->MakeReady(AdKind::RewardedVideo, AdNetwork::AdMob, "Admob_Rewarded_Med");
    menu->WatchVideoPanelPopUp(4);
    menu->WatchVideoToUnlocklevel();
    ASSERT_TRUE(mediation->playing().has_value());
    // The stored type marks the running video as the one that unlocks a level.
    EXPECT_EQ(prefs().GetString("RewadedVideoType", ""), "UnlockLevel");
  }
};

TEST_F(VideoUnlockTest, CompletedVideoUnlocksTheRememberedLevel) {
  BuildWithAds();
  mediation->FinishShow(true);
  // Gives the result of the video a frame to reach the menu before the checks.
  engine.Step();
  EXPECT_EQ(prefs().GetInt("LevelunlockedByVideo4", 0), 1);
  EXPECT_EQ(Locks(), "oxxxoxxx");
}

TEST_F(VideoUnlockTest, SkippedVideoUnlocksNothingAndALaterVideoDoesNotEither) {
  BuildWithAds();
  mediation->FinishShow(false);
  engine.Step();
  EXPECT_EQ(prefs().GetInt("LevelunlockedByVideo4", 0), 0);
  // Another screen's video completing later is not the unlock video.
  mediation->MakeReady(AdKind::RewardedVideo, AdNetwork::AdMob, "Admob_Rewarded_High");
  // Plays a video that the menu did not ask for. Level 4 was remembered earlier, but this
  // completion must not unlock it.
  AdsManager::Instance->ShowRewardedHigh();
  mediation->FinishShow(true);
  engine.Step();
  EXPECT_EQ(prefs().GetInt("LevelunlockedByVideo4", 0), 0);
  EXPECT_EQ(Locks(), "oxxxxxxx");
}

TEST_F(MainMenuTest, MainPanelLinksActAtOncePromptsCloseThemselvesAndExitQuits) {
  BuildMenu();
  menu->privacyLink = "https://example.org/privacy";
  ASSERT_TRUE(platform::ui::Tap(engine, "MainPanel/Privacy"));
  EXPECT_EQ(engine.application().openedUrls().back(), "https://example.org/privacy");
  // The button opens the link directly; the privacy prompt is not shown on the way.
  EXPECT_FALSE(menu->PrivacyPanel->activeSelf());

  ASSERT_TRUE(platform::ui::Tap(engine, "MainPanel/Exit"));
  EXPECT_TRUE(menu->ExitPanel->activeSelf());
  ASSERT_TRUE(platform::ui::Tap(engine, "ExitPanel/Box/No"));
  EXPECT_FALSE(menu->ExitPanel->activeSelf());
  EXPECT_FALSE(engine.application().quitRequested());
  // The prompt was closed by No, and Yes lies inside it, so it must be opened again before the
  // tap.
  menu->OnExitBtnClick();
  ASSERT_TRUE(platform::ui::Tap(engine, "ExitPanel/Box/Yes"));
  EXPECT_TRUE(engine.application().quitRequested());

  ASSERT_TRUE(platform::ui::Tap(engine, "MainPanel/Start"));
  EXPECT_TRUE(menu->LevelSelectionPanel->activeSelf());
  EXPECT_FALSE(menu->MainMenuPanel->activeSelf());
}

TEST_F(MainMenuTest, CoinLabelsShowTheBalanceFromFirstActivation) {
  prefs().SetInt("Coins", 750);
  BuildMenu();
  EXPECT_EQ(menu->coinsTxtMainMenu->text, "750");
  // A changed balance reaches these labels only after UpdateCoins, which also refreshes the coins
  // field.
  prefs().SetInt("Coins", 900);
  menu->UpdateCoins();
  EXPECT_EQ(menu->coinsTxtlevelscreen->text, "900");
  EXPECT_EQ(menu->coins, 900);
}

TEST_F(MainMenuTest, GotoGameplayLogsProgressUntilTheGameplaySceneReplacesTheMenu) {
  // The manager has to exist before GotoGameplay, which asks for an interstitial.
  engine.Build([&] { Make("Ads").AddComponent<AdsManager>().BannerOnStart = false; });
  BuildMenu();
  menu->GotoGameplay();
  // The loading screen is up within the call itself, before any frame has run.
  EXPECT_TRUE(menu->LoadingScreenObj->activeSelf());
  EXPECT_EQ(Specials(), 1);
  // The low-tier interstitial is asked for after the load began.
  const auto& calls = engine.system<AdMediation>().calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().placement, "Admob_Interstitial_Low");
  // The load is spread over several frames, each logging its progress; 20 are enough for it to
  // finish.
  engine.RunFrames(20);
  EXPECT_EQ(engine.activeScene().name(), "Gameplay");
  EXPECT_EQ(gameplayBuilds, 1);
  EXPECT_GE(log.Count("Loading progress : "), 3);
  EXPECT_TRUE(log.Contains("Loading progress : 0"));
  // The handle empties once the menu is destroyed along with its scene.
  EXPECT_FALSE(MainMenuController::instance);
}

TEST_F(MainMenuTest, NamedScenePathKeepsThePreviousNameForOtherIndices) {
  engine.AddScene("TPSGamePlay", [](platform::Scene&) {});
  BuildMenu();
  // Index 5 has no scene name and none was chosen before, so the name stays empty and the load
  // fails.
  menu->ShowLoadingScreen(5);
  EXPECT_EQ(menu->gamePlayScenetoLoadName, "");
  EXPECT_TRUE(log.Contains("loading "));
  // The load starts only after a wait, which 2.1 seconds outlasts.
  RunSeconds(2.1);
  EXPECT_TRUE(log.Contains("loading SCene"));
  EXPECT_TRUE(log.Contains("Scene '' is not in the build list"));
  EXPECT_TRUE(menu->LoadingScreenObj->activeSelf());  // the menu stays

  menu->ShowLoadingScreen(2);
  // Index 7 has no name either, so the one set by index 2 is kept and loaded.
  menu->ShowLoadingScreen(7);
  EXPECT_EQ(menu->gamePlayScenetoLoadName, "TPSGamePlay");
  RunSeconds(2.1);
  EXPECT_EQ(engine.activeScene().name(), "TPSGamePlay");
}

TEST_F(MainMenuTest, ShareAndRateGoThroughThePlatform) {
  engine.Build([&] { Make("Ads").AddComponent<AdsManager>().BannerOnStart = false; });
  BuildMenu();
  // This handler only plays the click; the share itself comes from ShareURL.
  menu->OnShareGameClick();
  EXPECT_TRUE(engine.system<AdMediation>().shares().empty());
  EXPECT_EQ(Clicks(), 1);
  menu->ShareURL();
  ASSERT_EQ(engine.system<AdMediation>().shares().size(), 1u);
  EXPECT_EQ(engine.system<AdMediation>().shares()[0].text, menu->GameShare);
  EXPECT_EQ(engine.system<AdMediation>().shares()[0].subject, "");
}

// ---- Mode selection ----

TEST_F(MainMenuTest, ModePanelStartsWithTheStoredModeAndFollowsTheBalance) {
  BuildMenu(8, true);
  EXPECT_EQ(modes->currentSelectedMode, 0);
  EXPECT_FALSE(ModeSelection::storyMode);
  prefs().SetInt("Coins", 1234);
  // The panel picks up the new balance within a frame, with no call to UpdateCoins.
  engine.Step();
  EXPECT_EQ(modes->cashTxt->text, "1234");
}

// The city and the story mode both lead on to their levels; a mode the catalogue lacks only
// sounds.
TEST_F(MainMenuTest, ConfirmingEitherModeOpensItsLevels) {
  BuildMenu(8, true);
  modes->OnModeBtnClicked(1);
  EXPECT_TRUE(ModeSelection::storyMode);
  modes->OnSelectBtnClick();
  EXPECT_EQ(prefs().GetInt("SelectedMode", -1), 1);
  EXPECT_TRUE(menu->LevelSelectionPanel->activeSelf());
  EXPECT_TRUE(modes->gameObject().activeSelf());  // level selection opens on top

  // Closed again so that the later check proves the second confirmation opened it.
  menu->ShowLevelSelection(false);
  modes->OnModeBtnClicked(0);
  modes->OnSelectBtnClick();
  EXPECT_EQ(prefs().GetInt("SelectedMode", -1), 0);
  EXPECT_FALSE(ModeSelection::storyMode);
  EXPECT_TRUE(menu->LevelSelectionPanel->activeSelf());
  // Two mode choices and two confirmations, one click each; closing the level panel adds none.
  EXPECT_EQ(Clicks(), 4);

  menu->ShowLevelSelection(false);
  // Sets the story flag first, so that the unknown mode 2 can be seen to leave it alone.
  modes->OnModeBtnClicked(1);
  modes->OnModeBtnClicked(2);  // no such mode: stored, story flag left as it was
  EXPECT_EQ(prefs().GetInt("SelectedMode", -1), 2);
  EXPECT_TRUE(ModeSelection::storyMode);
  modes->OnSelectBtnClick();
  EXPECT_FALSE(menu->LevelSelectionPanel->activeSelf());
}

// Uses a bare engine without the fixture, so there is neither a menu nor an audio controller.
// Choosing, confirming and going back must work without them.
TEST(ModeSelectionAlone, WithoutAMenuTheModeIsStoredAndBackCloses) {
  platform::Engine engine;
  ModeSelection* modes = nullptr;
  engine.Build([&] {
    auto& panel = engine.activeScene().CreateObject("ModePanel");
    modes = &panel.AddComponent<ModeSelection>();
    auto& back = engine.activeScene().CreateObject("Back", &panel);
    modes->backBtn = back.AddComponent<platform::ui::Button>();
  });
  engine.Step();
  modes->OnModeBtnClicked(1);
  modes->OnSelectBtnClick();
  EXPECT_EQ(engine.prefs().GetInt("SelectedMode", -1), 1);
  ASSERT_TRUE(platform::ui::Tap(engine, "ModePanel/Back"));
  EXPECT_FALSE(modes->gameObject().activeSelf());
}

}  // namespace
