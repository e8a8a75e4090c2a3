// The daily reward window over the timed-reward kit: the claim popup, doubling by video,
// collecting under the reward's unit, and the listeners' running total.
#include "menus/DailyRewardWindow.h"

#include <unistd.h>

#include <chrono>

#include "MenuFixture.h"
#include "menus/IntegrationDailyRewards.h"
#include "menus/IntegrationTimedRewards.h"
#include "menus/MainMenuController.h"
#include "platform/ads/AdMediation.h"
#include "platform/rewards/TimedRewards.h"
#include "services/AdsManager.h"

using namespace std::chrono_literals;
using platform::rewards::RewardRecord;

namespace {

// The tests move time by changing now and run the window either by tapping its buttons or by
// calling the components directly. The pointers below are null until Build has run.
class DailyRewardsTest : public MenuFixture {
 protected:
  // Noon, so that the device's time zone cannot move the calendar day.
  std::chrono::system_clock::time_point now =
      std::chrono::sys_days(std::chrono::year(2026) / 12 / 22) + 12h;
  // Build fills these with components that live on scene objects. The listener test destroys the
  // calendar's object near its end, so the pointer must not be used after that.
  DailyRewards* calendar = nullptr;
  DailyRewardWindow* window = nullptr;
  MainMenuController* menu = nullptr;

  // Wires the calendar, its window with the claim popup, and the menu that shows the balance.
  // Anything that has to be in place beforehand, such as a starting balance or another preference
  // store, is set before this call.
  void Build(std::vector<RewardRecord> rewards, bool keepOpen = false, bool listener = false) {
    engine.Build([&] {
      auto& kit = Make("DailyRewards");
      calendar = &kit.AddComponent<DailyRewards>();
      calendar->rewards = std::move(rewards);
      calendar->keepOpen = keepOpen;
      // The lambda reads now at each call instead of copying it, so adding 24h in a test moves the
      // calendar to the next day.
      calendar->clock = [this] { return now; };
      if (listener) kit.AddComponent<IntegrationDailyRewards>();
      auto& panel = Make("Window");
      // The window starts hidden, so a test that finds it showing knows that the kit opened it.
      panel.SetActive(false);
      calendar->window = panel;
      window = &panel.AddComponent<DailyRewardWindow>();
      window->dailyRewards = *calendar;
      auto& popup = Make("Popup", &panel);
      window->rewardPopup = popup;
      window->rewardText = MakeLabel("Text", &popup);
      window->rewardImage = Make("Picture", &popup).AddComponent<platform::ui::Image>();
      window->button2xCoins = MakeButton("Double", &popup);
      window->collectButton = MakeButton("Collect", &popup);
      window->claimButton = MakeButton("Claim", &panel);
      // Hidden at first as well, so a visible popup means that a prize was claimed.
      popup.SetActive(false);
      auto& menuObject = Make("Menu");
      menu = &menuObject.AddComponent<MainMenuController>();
      menu->coinsTxtMainMenu = MakeLabel("Coins", &menuObject);
    });
    engine.Step();
  }
  std::string Text() const { return window->rewardText->text; }
};

TEST_F(DailyRewardsTest, ClaimShowsThePopupDoublingAndCollectingPayIntoTheUnitsKey) {
  engine.Build([&] { Make("Ads").AddComponent<AdsManager>().BannerOnStart = false; });
  prefs().SetInt("Coins", 30);
  Build({{"Coins", 100, platform::ui::MakeSprite("coins")}});
  ASSERT_TRUE(window->gameObject().activeSelf());  // the kit shows the window when one is due
  ASSERT_TRUE(platform::ui::Tap(engine, "Window/Claim"));
  EXPECT_TRUE(window->rewardPopup->activeSelf());
  EXPECT_EQ(Text(), "You got 100 Coins!");
  EXPECT_EQ(window->rewardImage->sprite->name, "coins");
  EXPECT_TRUE(log.Contains("rewardQt : 100"));
  EXPECT_FALSE(window->claimButton->interactable);  // once a day

  auto& mediation = engine.system<platform::ads::AdMediation>();
  // The video has to be ready before the tap on Double, since the test goes on to finish that
  // show.
  mediation.MakeReady(platform::ads::AdKind::RewardedVideo, platform::ads::AdNetwork::AdMob,
                      "Admob_Rewarded_Med");
  ASSERT_TRUE(platform::ui::Tap(engine, "Window/Popup/Double"));
  EXPECT_EQ(prefs().GetString("Rewarded", ""), "dailyreward2x");
  mediation.FinishShow(true);  // the dispatch pays its flat bonus and calls Coins2XCallBack
  engine.Step();
  // The doubled text shows that the prize changed from 100 to 200, but nothing of it is in the
  // balance yet.
  EXPECT_EQ(Text(), "You got 200 Coins");
  EXPECT_FALSE(window->button2xCoins->gameObject().activeSelf());
  // Reading the balance here keeps the two payments apart: 30 at the start plus the bonus of 500
  // makes 530, and collecting then adds the doubled 200 for 730.
  const int before = prefs().GetInt("Coins", 0);
  EXPECT_EQ(before, 30 + 500);
  ASSERT_TRUE(platform::ui::Tap(engine, "Window/Popup/Collect"));
  EXPECT_EQ(prefs().GetInt("Coins", 0), before + 200);
  EXPECT_TRUE(log.Contains("2X Daily reward Added : " + std::to_string(before + 200) + " Coins"));
  EXPECT_EQ(menu->coinsTxtMainMenu->text, std::to_string(before + 200));
  EXPECT_FALSE(window->rewardPopup->activeSelf());
  EXPECT_FALSE(window->gameObject().activeSelf());
}

// An amount of 0 drops the number from the text, yet collecting still writes the unit's key. The
// fallback of -1 tells a stored 0 from a key that is missing.
TEST_F(DailyRewardsTest, ZeroAmountNamesOnlyTheUnitAndPaysNothing) {
  Build({{"Gems", 0, nullptr}});
  calendar->ClaimPrize();
  EXPECT_EQ(Text(), "You got Gems!");
  window->CollectCoins();
  EXPECT_TRUE(prefs().HasKey("Gems"));
  EXPECT_EQ(prefs().GetInt("Gems", -1), 0);
  EXPECT_EQ(prefs().GetInt("Coins", 0), 0);
}

// Here collecting closes just the popup; in the first test, without keepOpen, the window closes
// with it.
TEST_F(DailyRewardsTest, KeepOpenLeavesTheWindowShowingAfterCollect) {
  Build({{"Coins", 50, nullptr}}, /*keepOpen=*/true);
  calendar->ClaimPrize();
  window->CollectCoins();
  EXPECT_TRUE(window->gameObject().activeSelf());
  EXPECT_FALSE(window->rewardPopup->activeSelf());
}

// No AdsManager is built here. The missing "Rewarded" key shows that no video reward was
// requested, and the text still names the single amount.
TEST_F(DailyRewardsTest, WithoutAnAdControllerTheDoubleButtonDoesNothing) {
  Build({{"Coins", 50, nullptr}});
  calendar->ClaimPrize();
  calendar->Coins2X();
  EXPECT_FALSE(prefs().HasKey("Rewarded"));
  EXPECT_EQ(Text(), "You got 50 Coins!");
}

TEST_F(DailyRewardsTest, ListenersBankEveryClaimIntoTheRunningTotalAndSave) {
  // The process id keeps test runs that happen at the same time from sharing a file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("citybus_daily_rewards_test-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(file);
  {
    // The store lives in this inner block so that it is gone before the file is opened again
    // below. The engine outlives it and holds a pointer to it, which is why the pointer is cleared
    // before the block ends.
    platform::PreferenceStore store(file);
    engine.SetPrefs(&store);
    Build({{"Coins", 100, nullptr}, {"Gems", 5, nullptr}}, false, /*listener=*/true);
    engine.Build([&] {
      auto& kit = Make("TimedRewards");
      auto& timed = kit.AddComponent<platform::rewards::TimedRewards>();
      timed.rewards = {{"Coins", 40, nullptr}};
      timed.interval = 60;
      timed.clock = [this] { return now; };
      kit.AddComponent<IntegrationTimedRewards>();
    });
    engine.Step();
    ASSERT_TRUE(calendar->ClaimPrize());
    now += 24h;
    ASSERT_TRUE(calendar->ClaimPrize());
    ASSERT_TRUE(platform::rewards::TimedRewards::instance->ClaimPrize(0));
    // The total adds amounts whatever their unit: 100 coins on the first day, 5 gems on the second
    // and 40 coins from the timed reward make 145.
    EXPECT_EQ(store.GetInt("MY_REWARD_KEY", 0), 145);
    EXPECT_EQ(store.GetInt("Coins", 0), 0);  // the listeners do not pay
    EXPECT_TRUE(log.Contains("Gems"));

    // Inactive listeners hear nothing.
    engine.Find("DailyRewards")->GetComponent<IntegrationDailyRewards>()->SetEnabled(false);
    // A third day makes another claim possible, so the unchanged total comes from the disabled
    // listener and not from a refused claim.
    now += 24h;
    ASSERT_TRUE(calendar->ClaimPrize());
    EXPECT_EQ(store.GetInt("MY_REWARD_KEY", 0), 145);
    // Both kits are destroyed and a frame is run while the store is still attached; only then is
    // the engine cut off from it.
    engine.Destroy(*engine.Find("DailyRewards"));
    engine.Destroy(*engine.Find("TimedRewards"));
    engine.Step();
    engine.SetPrefs(nullptr);
  }
  // A second store on the same file can know the 145 only if the first one wrote it to disk.
  platform::PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetInt("MY_REWARD_KEY", 0), 145);
  std::filesystem::remove(file);
}

}  // namespace
