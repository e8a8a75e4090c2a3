// The whole menu flow through its controls, as a player taps it: splash, menu, daily gift, the
// spinner, mode, an open level, play (the autopilot at the wheel), completion, next level and
// home.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "bus/RCC_Modifier.h"
#include "city/Autopilot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/window/PointerInput.h"
#include "play/GameManager.h"
#include "scenes/BuildList.h"

namespace {

// Taps land on a 16:9 screen at the buttons' centres, through the window's hit testing.
constexpr platform::Vec2 kScreen{1280, 720};

bool Tap(platform::Engine& engine, const std::string& path) {
  return platform::ui::TapOn(engine, path, kScreen);
}

class MenuFlowTest : public MenuFixture {
 protected:
  void SetUp() override {
    scenes::RegisterBuildList(engine);
    engine.LoadSceneNow(0);
  }
  void Press(const std::string& path) {
    ASSERT_TRUE(Tap(engine, path)) << path;
    engine.Step();
  }
  // Frames until the named scene is active and its loading screen gone (an asynchronous load
  // takes a few, and a level reloads the scene of its own name).
  void WaitFor(const std::string& scene) {
    auto loaded = [&] {
      return engine.activeScene().name() == scene && !engine.Find("Canvas/LoadingScreen");
    };
    for (int i = 0; i < 120 && !loaded(); ++i) engine.Step();
    ASSERT_TRUE(loaded()) << scene;
    engine.Step();
  }
  std::string Label(const std::string& path) {
    auto* object = engine.Find(path);
    auto* label = object ? object->GetComponent<platform::ui::Label>() : nullptr;
    return label ? label->text : "<none>";
  }
  int Coins() { return prefs().GetInt("Coins", 0); }
};

TEST_F(MenuFlowTest, FromSplashThroughALevelAndBackHome) {
  const std::string menu = "MenuCanvas/";
  RunSeconds(4.1);
  WaitFor("Mainmenu");
  EXPECT_EQ(Label(menu + "MainMenuPanel/CoinsText/Value"), "0");

  // A fresh install has a daily gift waiting and one free spin.
  ASSERT_TRUE(engine.Find(menu + "DailyRewardWindow")->activeSelf());
  Press(menu + "DailyRewardWindow/ClaimButton");
  Press(menu + "DailyRewardWindow/RewardPopup/CollectButton");
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Label(menu + "MainMenuPanel/CoinsText/Value"), "100");

  Press(menu + "MainMenuPanel/SpinnerButton");
  Press(menu + "SpinnerScreen/SpinButton");
  for (int i = 0; i < 3000 && !engine.Find(menu + "SpinnerScreen/RewardPopUp"); ++i) engine.Step();
  ASSERT_NE(engine.Find(menu + "SpinnerScreen/RewardPopUp"), nullptr);
  const int prize = std::stoi(Label(menu + "SpinnerScreen/RewardPopUp/AmountText"));
  Press(menu + "SpinnerScreen/RewardPopUp/CollectButton");
  EXPECT_EQ(Coins(), 100 + prize);
  EXPECT_EQ(Label(menu + "MainMenuPanel/CoinsText/Value"), std::to_string(100 + prize));

  Press(menu + "MainMenuPanel/ModesButton");
  Press(menu + "ModeSelectionPanel/Mode1Button");
  EXPECT_EQ(Label(menu + "ModeSelectionPanel/CashText/Value"), std::to_string(100 + prize));
  Press(menu + "ModeSelectionPanel/SelectButton");
  ASSERT_TRUE(engine.Find(menu + "LevelSelectionPanel")->activeInHierarchy());
  EXPECT_FALSE(Tap(engine, menu + "LevelSelectionPanel/Levels/Level2"));  // locked
  Press(menu + "LevelSelectionPanel/Levels/Level1");
  EXPECT_EQ(prefs().GetInt("1SelectedLevel", -1), 0);
  Press(menu + "LevelSelectionPanel/PlayButton");
  WaitFor("Gameplay");

  Press("Canvas/ObjectiveScreen/OkButton");
  ASSERT_TRUE(GameManager::instance && RCC_Modifier::Instance);
  // The autopilot drives the route with the pedals, the wheel and the screens' buttons only.
  engine.Build([&] { RCC_Modifier::Instance->gameObject().AddComponent<Autopilot>(); });
  for (int i = 0; i < 60 * 400 && !GameManager::GameOver; ++i) engine.Step();
  RunSeconds(0.5);
  ASSERT_TRUE(engine.Find("Canvas/CompleteScreen")) << "the level was not completed";
  EXPECT_EQ(prefs().GetInt("1UnlockedLevel", -1), 1);
  // The summary: time, passengers served, fares and stars, the stars kept for the level grid.
  EXPECT_NE(Label("Canvas/CompleteScreen/TimeText"), "");
  const int served = std::stoi(Label("Canvas/CompleteScreen/PassengersText"));
  EXPECT_GT(served, 0);
  EXPECT_EQ(Label("Canvas/CompleteScreen/FaresText"),
            "+" + std::to_string(100 * RCC_Modifier::Instance->TotalPassenger));
  const int stars = prefs().GetInt("1LevelStars0", 0);
  EXPECT_GE(stars, 1);
  Press("Canvas/CompleteScreen/NextButton");
  WaitFor("Gameplay");
  EXPECT_EQ(prefs().GetInt("1SelectedLevel", -1), 1);

  EXPECT_FALSE(Tap(engine, "Canvas/HUD/PauseButton"));  // under the objective
  Press("Canvas/ObjectiveScreen/OkButton");
  Press("Canvas/HUD/PauseButton");
  EXPECT_EQ(engine.time().targetFrameRate, 600);  // a level asks for every frame it can get
  Press("Canvas/PauseScreen/HomeButton");
  WaitFor("Mainmenu");
  EXPECT_EQ(engine.time().targetFrameRate, -1);  // and the menu gives them back
  EXPECT_EQ(Label(menu + "MainMenuPanel/CoinsText/Value"), std::to_string(Coins()));
  Press(menu + "MainMenuPanel/StartButton");
  Press(menu + "LevelSelectionPanel/Levels/Level2");  // open now in mode 1
  EXPECT_EQ(prefs().GetInt("1SelectedLevel", -1), 1);
  engine.Step();
  auto star = [&](int level, int n) {
    return engine
        .Find(menu + "LevelSelectionPanel/Levels/Level" + std::to_string(level) + "/Star" +
              std::to_string(n))
        ->GetComponent<platform::ui::Image>()
        ->sprite->name;
  };
  EXPECT_EQ(star(1, 1), "star");
  EXPECT_EQ(star(1, 3), stars == 3 ? "star" : "star_empty");
  EXPECT_EQ(star(2, 1), "star_empty");
  EXPECT_FALSE(engine.Find(menu + "LevelSelectionPanel/Levels/Level1/Padlock"));
  EXPECT_TRUE(engine.Find(menu + "LevelSelectionPanel/Levels/Level3/Padlock"));
}

// The free gift pays where the player sees it, and when it is not yet due says how long to
// wait.
TEST_F(MenuFlowTest, FreeGiftPaysCoinsAndSaysWhenTheNextIsDue) {
  const std::string menu = "MenuCanvas/";
  RunSeconds(4.1);
  WaitFor("Mainmenu");
  Press(menu + "DailyRewardWindow/CloseButton");
  const int before = Coins();
  Press(menu + "MainMenuPanel/FreeGiftButton");
  EXPECT_EQ(Coins(), before + 50);
  EXPECT_EQ(Label(menu + "MainMenuPanel/CoinsText/Value"), std::to_string(before + 50));
  EXPECT_EQ(Label(menu + "MainMenuPanel/FreeGiftText"), "You got 50 Coins!");
  EXPECT_TRUE(engine.Find(menu + "MainMenuPanel/FreeGiftText")->activeSelf());

  Press(menu + "MainMenuPanel/FreeGiftButton");
  EXPECT_EQ(Coins(), before + 50);
  EXPECT_EQ(Label(menu + "MainMenuPanel/FreeGiftText").rfind("Next free gift in ", 0), 0u)
      << Label(menu + "MainMenuPanel/FreeGiftText");
  RunSeconds(3.1);
  EXPECT_FALSE(engine.Find(menu + "MainMenuPanel/FreeGiftText", true)->activeSelf());
}

// The first video a run asks for is never ready (the networks load once asked): each of the
// menu's video offers says so and offers to try again, rather than the tap doing nothing.
class MenuVideoOfferTest : public MenuFlowTest,
                           public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(MenuVideoOfferTest, SaysWhenNoVideoIsReady) {
  const std::string menu = "MenuCanvas/";
  RunSeconds(4.1);
  WaitFor("Mainmenu");
  for (const std::string& tap : GetParam()) {
    if (tap != "@spin") {
      Press(menu + tap);
      continue;
    }
    for (int i = 0; i < 3000 && !engine.Find(menu + "SpinnerScreen/RewardPopUp"); ++i)
      engine.Step();
  }
  auto* prompt = engine.Find(menu + "NoVideoPanel");
  ASSERT_TRUE(prompt && prompt->activeInHierarchy());
  Press(menu + "NoVideoPanel/CloseButton");
}

INSTANTIATE_TEST_SUITE_P(
    Offers, MenuVideoOfferTest,
    ::testing::Values(std::vector<std::string>{"DailyRewardWindow/ClaimButton",
                                               "DailyRewardWindow/RewardPopup/DoubleButton"},
                      std::vector<std::string>{"DailyRewardWindow/CloseButton",
                                               "MainMenuPanel/SpinnerButton",
                                               "SpinnerScreen/SpinButton", "@spin",
                                               "SpinnerScreen/RewardPopUp/DoubleButton"},
                      std::vector<std::string>{
                          "DailyRewardWindow/CloseButton", "MainMenuPanel/StartButton",
                          "LevelSelectionPanel/Levels/Level2/Video", "WatchVideoPanel/Box/Yes"}),
    [](const auto& info) {
      const std::string& last = info.param.back();
      return last.substr(0, last.find('/'));
    });

// The settings' volumes step down a quarter a tap and from silence back to full; each step is
// stored and heard at once, and a stored volume is applied when the game starts again.
TEST_F(MenuFlowTest, VolumesStepStoreAndApplyAtStart) {
  const std::string menu = "MenuCanvas/";
  RunSeconds(4.1);
  WaitFor("Mainmenu");
  Press(menu + "DailyRewardWindow/CloseButton");
  Press(menu + "MainMenuPanel/SettingsButton");
  const std::string music = menu + "SettingsPanel/MusicVolumeButton";
  EXPECT_EQ(Label(music + "/Text"), "Music 100%");
  auto& mixer = engine.system<platform::AudioSystem>().mixer();
  const float heard[] = {0.75f, 0.5f, 0.25f, 0, 1};
  for (float expected : heard) {
    Press(music);
    EXPECT_FLOAT_EQ(mixer.musicVolume, expected);
    EXPECT_FLOAT_EQ(prefs().GetFloat("MusicVolume", -1), expected);
  }
  EXPECT_EQ(Label(music + "/Text"), "Music 100%");
  Press(menu + "SettingsPanel/EffectsVolumeButton");
  EXPECT_EQ(Label(menu + "SettingsPanel/EffectsVolumeButton/Text"), "Effects 75%");
  EXPECT_FLOAT_EQ(mixer.masterVolume, 1);

  mixer.effectsVolume = 1;
  engine.LoadSceneNow(0);
  EXPECT_FLOAT_EQ(mixer.effectsVolume, 0.75f);
}

}  // namespace
