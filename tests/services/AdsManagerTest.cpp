// The ad controller: the interstitial and rewarded waterfalls, the reward dispatch, its
// lifetime across scenes, the mediation banner, rating and sharing.
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/DailyRewardWindow.h"
#include "menus/DailyRewards.h"
#include "menus/Spinner/GiftSpinner.h"
#include "platform/ads/PackageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "play/GameManager.h"
#include "state/GameConfiguration.h"

using namespace platform;
using namespace platform::ads;

namespace {

using Config = GameConfiguration;

// Names one ad place. The waterfall table uses it three ways: what is made ready, what should
// play, and what should be requested.
struct Slot {
  AdKind kind;
  AdNetwork network;
  std::string placement;
};

// SetUp configures mediation with 0.1 second loads that fill, then builds one controller, so a
// case starts with that controller live. Cases that need an engine before any controller exists
// use plain TEST and build their own.
class AdsManagerTest : public ::testing::Test {
 protected:
  CaptureLog log;
  std::vector<std::unique_ptr<PreferenceStore>> stores;  // outlive the engine
  Engine engine;
  AdMediation& ads = engine.system<AdMediation>();
  AdsManager* manager = nullptr;

  void SetUp() override {
    AdMediationSettings settings;
    settings.loadSeconds = 0.1;
    settings.fillRate = 1;
    ads.Configure(settings);
    engine.Build([&] {
      manager = &engine.activeScene().CreateObject("AdsManager").AddComponent<AdsManager>();
    });
  }

  // Starts a case with nothing stored.
  void FreshPrefs() {
    stores.push_back(PreferenceStore::InMemory());
    engine.SetPrefs(stores.back().get());
  }

  static int Coins() { return Config::GetIntegerKeyValue(Config::CoinsKey); }
  static std::string Rewarded() { return Config::GetStringKeyValue(Config::GiveRewardKey); }

  // Plays a high-tier rewarded video to its end; the headless outcome decides how it ends.
  void WatchRewardedVideo(ShowOutcome outcome = ShowOutcome::Complete) {
    AdMediationSettings settings = ads.settings();
    settings.headlessOutcome = outcome;
    ads.Configure(settings);
    // This is the placement ShowRewardedHigh asks for first, so the video plays without waiting
    // for a load.
    ads.MakeReady(AdKind::RewardedVideo, AdNetwork::AdMob, "Admob_Rewarded_High");
    manager->ShowRewardedHigh();
    // Plays out the video and delivers its outcome to the controller; rewards are paid here, not
    // in the call above.
    engine.Step();
    // A failed ASSERT leaves this helper only; the calling case carries on.
    ASSERT_FALSE(ads.playing().has_value());
  }

  // A level controller with one mode of three levels, playing `level` of mode 0.
  GameManager& MakeLevelController(int level, int unlocked) {
    // Stored before the GameManager is built, so that it can find them when it starts. The level
    // keys begin with the mode number, here 0.
    Config::SetIntegerKeyValue(Config::SelectedModeKey, 0);
    Config::SetIntegerKeyValue("0SelectedLevel", level);
    Config::SetIntegerKeyValue("0UnlockedLevel", unlocked);
    GameManager* gm = nullptr;
    engine.Build([&] {
      gm = &engine.activeScene().CreateObject("GameManager").AddComponent<GameManager>();
      gm->Gamelevels.push_back(Modes{});
      gm->Gamelevels[0]._gamelevels.resize(3);
      gm->WatchVideoScreen = engine.activeScene().CreateObject("WatchVideoScreen");
    });
    // Gives the new GameManager a frame to start before a case sends it a reward.
    engine.Step();
    return *gm;
  }
};

TEST_F(AdsManagerTest, RewardDispatchWithoutTargetsPaysTheFlatCoinsAndClears) {
  struct Case {
    std::optional<std::string> stored;  // nullopt: never written
    int coins;
  };
  // Matching is exact: "Coins" pays 650 while "coins" falls through to 500. The skip and doubling
  // rewards also pay 500 here, as there is no level, spinner or daily window in the scene to
  // receive them.
  const std::vector<Case> cases = {
      {std::nullopt, 500},    {"", 500},          {"Coins", 650},
      {"coins", 500},         {"SkipLevel", 500}, {"spincoins2x", 500},
      {"dailyreward2x", 500}, {"Unknown", 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("<absent>"));
    FreshPrefs();
    if (c.stored) Config::SetStringKeyValue(Config::GiveRewardKey, *c.stored);
    // A non-zero start tells adding from overwriting: a "Coins" reward must leave 40 + 650 = 690.
    Config::SetIntegerKeyValue(Config::CoinsKey, 40);
    WatchRewardedVideo();
    EXPECT_EQ(Coins(), 40 + c.coins);
    EXPECT_EQ(Rewarded(), "");
  }
  // The log is not cleared between rows, so the total is one line for each of the eight.
  EXPECT_EQ(log.Count("Rewarded ad has completed. The user should be rewarded now."),
            static_cast<int>(cases.size()));
}

TEST_F(AdsManagerTest, CoinsRewardClosesTheWatchVideoScreen) {
  GameManager& gm = MakeLevelController(0, 0);
  gm.WatchVideoScreen->SetActive(true);
  Config::SetStringKeyValue(Config::GiveRewardKey, "Coins");
  WatchRewardedVideo();
  EXPECT_EQ(Coins(), 650);
  EXPECT_FALSE(gm.WatchVideoScreen->activeSelf());
}

TEST_F(AdsManagerTest, DoublingRewardsReachOnlyTheirOwnTarget) {
  GiftSpinner* spinner = nullptr;
  DailyRewardWindow* window = nullptr;
  engine.Build([&] {
    spinner = &engine.activeScene().CreateObject("Spinner").AddComponent<GiftSpinner>();
    GameObject& kit = engine.activeScene().CreateObject("DailyRewards");
    auto& calendar = kit.AddComponent<DailyRewards>();
    window = &engine.activeScene().CreateObject("Window", &kit).AddComponent<DailyRewardWindow>();
    window->dailyRewards = calendar;
  });
  engine.Step();
  struct Case {
    std::string stored;
    int spinnerAfter, windowAfter;
  };
  // A row doubles at most one of the two amounts; "Coins" leaves both at 100.
  for (Case c :
       {Case{"spincoins2x", 200, 100}, Case{"dailyreward2x", 100, 200}, Case{"Coins", 100, 100}}) {
    SCOPED_TRACE(c.stored);
    // Doubling changes the amounts in place, so without this reset the second row would start from
    // a spinner at 200.
    spinner->currentReward = 100;
    window->currentReward = 100;
    Config::SetStringKeyValue(Config::GiveRewardKey, c.stored);
    WatchRewardedVideo();
    EXPECT_EQ(spinner->currentReward, c.spinnerAfter);
    EXPECT_EQ(window->currentReward, c.windowAfter);
    EXPECT_EQ(Rewarded(), "");
  }
}

TEST_F(AdsManagerTest, SkipLevelUnlocksOnlyFromTheFurthestLevel) {
  struct Case {
    int level, unlocked;
    int unlockedAfter, selectedAfter;
  };
  // At level 1 with 1 unlocked the player is at the furthest level, so both values move to 2. At
  // level 0 with 2 unlocked it is a replay, and both stay as they were.
  for (Case c : {Case{1, 1, 2, 2}, Case{0, 2, 2, 0}}) {
    SCOPED_TRACE(c.level);
    FreshPrefs();
    // The first row writes the new-level line, which would make the second row's check for its
    // absence fail.
    log.Clear();
    MakeLevelController(c.level, c.unlocked);
    Config::SetStringKeyValue(Config::GiveRewardKey, "SkipLevel");
    WatchRewardedVideo();
    EXPECT_EQ(Config::GetIntegerKeyValue("0UnlockedLevel"), c.unlockedAfter);
    EXPECT_EQ(Config::GetIntegerKeyValue("0SelectedLevel"), c.selectedAfter);
    EXPECT_EQ(Coins(), 500);
    // The logged numbers are those from before the unlock: the first row logs 1, though 2 is
    // stored afterwards.
    EXPECT_TRUE(log.Contains("Unlocked Level !" + std::to_string(c.unlocked)));
    EXPECT_TRUE(log.Contains("current Level" + std::to_string(c.level)));
    EXPECT_EQ(log.Contains("New Unlocked level : "), c.level == c.unlocked);
    EXPECT_EQ(Rewarded(), "");
  }
}

// A reward goes with the request that stored it: a skipped or unshown coins video does not pay
// out when the player later watches a video that asked for nothing (the menu's unlock video).
TEST_F(AdsManagerTest, RewardBelongsToTheRequestThatAskedForIt) {
  Config::SetStringKeyValue(Config::GiveRewardKey, "Coins");
  // The skipped outcome pays nothing and still clears the stored reward, so it can't be collected
  // later.
  WatchRewardedVideo(ShowOutcome::Skip);
  EXPECT_TRUE(log.Contains("Rewarded ad was skipped. The user should NOT be rewarded."));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Rewarded(), "");

  Config::SetStringKeyValue(Config::GiveRewardKey, "Coins");
  manager->ShowRewardedMedium();  // nothing ready: no video, and the reward is gone with it
  EXPECT_EQ(Rewarded(), "");

  WatchRewardedVideo(ShowOutcome::Complete);
  EXPECT_EQ(Coins(), 500);  // the flat coins only
  Config::SetStringKeyValue(Config::GiveRewardKey, "Coins");
  WatchRewardedVideo(ShowOutcome::Complete);
  EXPECT_EQ(Coins(), 500 + 650);
  EXPECT_EQ(Rewarded(), "");
}

// A reward stored in an earlier run had its video then.
TEST(AdsManagerStartup, ARewardLeftFromAnEarlierRunIsNotOwed) {
  Engine engine;
  // The key must be stored before the controller exists, which the fixture would not allow, as its
  // SetUp already builds one.
  Config::SetStringKeyValue(Config::GiveRewardKey, "Coins");
  engine.Build([&] { engine.activeScene().CreateObject("AdsManager").AddComponent<AdsManager>(); });
  EXPECT_EQ(Config::GetStringKeyValue(Config::GiveRewardKey), "");
}

TEST_F(AdsManagerTest, RewardedInterstitialGrantsLikeAVideo) {
  Config::SetStringKeyValue(Config::GiveRewardKey, "Coins");
  AdMediationSettings settings = ads.settings();
  settings.headlessOutcome = ShowOutcome::Skip;
  ads.Configure(settings);
  ads.MakeReady(AdKind::RewardedInterstitial, AdNetwork::AdMob, kDefaultPlacement);
  manager->ShowAdMobRewardedInterstial();
  engine.Step();
  EXPECT_TRUE(
      log.Contains("Rewarded Interstital ad was skipped. The user should NOT be rewarded."));
  EXPECT_EQ(Coins(), 0);

  settings.headlessOutcome = ShowOutcome::Complete;
  ads.Configure(settings);
  ads.MakeReady(AdKind::RewardedInterstitial, AdNetwork::AdMob, kDefaultPlacement);
  Config::SetStringKeyValue(Config::GiveRewardKey, "Coins");
  manager->ShowAdMobRewardedInterstial();
  EXPECT_TRUE(log.Contains("Rewarded Interstitial Ad by AdMob "));
  engine.Step();
  EXPECT_TRUE(
      log.Contains("Rewarded Interstital ad has completed. The user should be rewarded now."));
  EXPECT_EQ(Coins(), 650);
  EXPECT_EQ(Rewarded(), "");
}

// Each row readies some slots, calls one show method and compares what plays and what is requested
// for loading. A plain TEST is used because every row needs an engine of its own.
TEST(AdsManagerWaterfall, ShowsTheFirstReadyAdAndLoadsWhatWasNotReady) {
  using Op = void (AdsManager::*)();
  const AdKind I = AdKind::Interstitial, R = AdKind::RewardedVideo,
               RI = AdKind::RewardedInterstitial;
  const AdNetwork admob = AdNetwork::AdMob, third = AdNetwork::ThirdNetwork,
                  lovin = AdNetwork::AppLovin;
  const std::string& def = kDefaultPlacement;
  struct Case {
    const char* name;
    Op op;
    std::vector<Slot> ready;
    std::optional<Slot> shown;
    std::vector<Slot> loads;
  };
  // The order tried is AdMob at the requested tier, then ThirdNetwork, then AppLovin. When
  // AppLovin serves, a load is expected for AdMob alone, although ThirdNetwork had nothing ready
  // either; all three are requested when none can serve. A ready slot counts only for its own kind
  // and placement, so an AdMob High interstitial does not answer a Med request, and a ready
  // interstitial does not answer a rewarded one. The rewarded interstitial asks AdMob and stops
  // there.
  const std::vector<Case> cases = {
      {"admob high interstitial",
       &AdsManager::ShowHighInterstitial,
       {{I, admob, "Admob_Interstitial_High"}, {I, third, def}},
       Slot{I, admob, "Admob_Interstitial_High"},
       {}},
      {"med falls to applovin",
       &AdsManager::ShowMedInterstitial,
       {{I, lovin, def}},
       Slot{I, lovin, def},
       {{I, admob, "Admob_Interstitial_Med"}}},
      {"third before applovin",
       &AdsManager::ShowLowInterstitial,
       {{I, third, def}, {I, lovin, def}},
       Slot{I, third, def},
       {{I, admob, "Admob_Interstitial_Low"}}},
      {"no interstitial anywhere",
       &AdsManager::ShowLowInterstitial,
       {},
       std::nullopt,
       {{I, admob, "Admob_Interstitial_Low"}, {I, third, def}, {I, lovin, def}}},
      {"admob ready at another tier only",
       &AdsManager::ShowMedInterstitial,
       {{I, admob, "Admob_Interstitial_High"}, {I, third, def}},
       Slot{I, third, def},
       {{I, admob, "Admob_Interstitial_Med"}}},
      {"no rewarded anywhere",
       &AdsManager::ShowRewardedHigh,
       {{I, third, def}},
       std::nullopt,
       {{R, admob, "Admob_Rewarded_High"}, {R, third, def}, {R, lovin, def}}},
      {"rewarded medium at admob",
       &AdsManager::ShowRewardedMedium,
       {{R, admob, "Admob_Rewarded_Med"}},
       Slot{R, admob, "Admob_Rewarded_Med"},
       {}},
      {"rewarded low falls to applovin",
       &AdsManager::ShowRewardedLow,
       {{R, lovin, def}},
       Slot{R, lovin, def},
       {{R, admob, "Admob_Rewarded_Low"}}},
      {"rewarded interstitial never falls back",
       &AdsManager::ShowAdMobRewardedInterstial,
       {{RI, third, def}, {RI, lovin, def}, {R, lovin, def}},
       std::nullopt,
       {{RI, admob, def}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh;  // each case starts with empty slots and no controller
    AdMediation& m = fresh.system<AdMediation>();
    AdsManager* am = nullptr;
    fresh.Build(
        [&] { am = &fresh.activeScene().CreateObject("AdsManager").AddComponent<AdsManager>(); });
    for (const Slot& s : c.ready) m.MakeReady(s.kind, s.network, s.placement);
    // Drops calls recorded while the controller was built and slots were readied, so loads() holds
    // what the show method itself asked for.
    m.ClearCalls();
    (am->*c.op)();

    // Checked with no Step after the call, since a Step would end the ad. ASSERT stops the case
    // before the dereferences of playing() below.
    ASSERT_EQ(m.playing().has_value(), c.shown.has_value());
    if (c.shown) {
      EXPECT_EQ(m.playing()->kind, c.shown->kind);
      EXPECT_EQ(m.playing()->network, c.shown->network);
      EXPECT_EQ(m.playing()->placement, c.shown->placement);
    }
    std::vector<AdCall> expected;
    for (const Slot& s : c.loads)
      expected.push_back({AdCall::Op::Load, s.kind, s.network, s.placement});
    // The comparison covers order as well as content, so loads must be requested in waterfall
    // order.
    EXPECT_EQ(m.loads(), expected);
  }
}

TEST_F(AdsManagerTest, WaterfallLogLines) {
  ads.MakeReady(AdKind::Interstitial, AdNetwork::AdMob, "Admob_Interstitial_High");
  manager->ShowHighInterstitial();
  engine.Step();
  EXPECT_EQ(log.Count("Admobe High Interstitial Ad "), 1);
  EXPECT_EQ(log.Count("Interstitial ad has been closed."), 1);

  ads.MakeReady(AdKind::Interstitial, AdNetwork::AdMob, "Admob_Interstitial_Med");
  manager->ShowMedInterstitial();
  EXPECT_EQ(log.Count("Admobe High Interstitial Ad "), 1);  // the high tier only
  engine.Step();

  for (AdNetwork n : {AdNetwork::ThirdNetwork, AdNetwork::AppLovin}) {
    ads.MakeReady(AdKind::Interstitial, n, kDefaultPlacement);
    manager->ShowOtherInterstitialAd();
    engine.Step();
    ads.MakeReady(AdKind::RewardedVideo, n, kDefaultPlacement);
    manager->ShowOtherNetworkRewardedAd();
    engine.Step();
  }
  // The message does not name the network, so two means one showing from each.
  EXPECT_EQ(log.Count("Other network interstitial ad shown"), 2);
  EXPECT_EQ(log.Count("Other network rewarded video ad shown"), 2);
}

TEST_F(AdsManagerTest, LoadsRequestedByAnEmptyWaterfallServeTheNextRequest) {
  manager->ShowRewardedHigh();
  EXPECT_FALSE(ads.playing());
  // Twice the 0.1 second load time, so the loads begun by the empty request are done.
  engine.RunFor(0.2);
  manager->ShowRewardedHigh();
  ASSERT_TRUE(ads.playing());
  // The empty request asked all three networks to load, as in the waterfall table, and AdMob is
  // first in line.
  EXPECT_EQ(ads.playing()->network, AdNetwork::AdMob);
}

TEST_F(AdsManagerTest, SecondControllerRemovesItselfAndTheFirstKeepsServing) {
  // This scene brings a controller of its own, so loading it makes the duplicate.
  engine.AddScene("next",
                  [](Scene& s) { s.CreateObject("AdsManager").AddComponent<AdsManager>(); });
  // A handle can be tested after the load, where a raw pointer could not show whether the
  // component is still alive.
  Handle<AdsManager> first = manager;
  engine.LoadSceneNow(0);
  engine.Step();
  EXPECT_TRUE(first);
  EXPECT_EQ(AdsManager::Instance, first);
  EXPECT_EQ(engine.FindObjectsOfType<AdsManager>().size(), 1u);
  // A duplicate still subscribed would pay the same video twice, giving 1000 coins instead of the
  // 500 checked below.
  EXPECT_EQ(ads.rewardedCompleted.subscriberCount(), 1u);

  WatchRewardedVideo();
  EXPECT_EQ(Coins(), 500);
}

TEST_F(AdsManagerTest, SubscriptionsFollowActivation) {
  const std::vector<const Notification<AdNetwork, const std::string&>*> notes = {
      &ads.interstitialClosed, &ads.rewardedCompleted, &ads.rewardedSkipped,
      &ads.rewardedInterstitialCompleted, &ads.rewardedInterstitialSkipped};
  EXPECT_EQ(ads.initialized.subscriberCount(), 1u);
  for (auto* n : notes) EXPECT_EQ(n->subscriberCount(), 1u);

  // An inactive controller must hear nothing, or it would go on paying rewards.
  manager->gameObject().SetActive(false);
  EXPECT_EQ(ads.initialized.subscriberCount(), 0u);
  for (auto* n : notes) EXPECT_EQ(n->subscriberCount(), 0u);

  manager->gameObject().SetActive(true);
  // One again, not two: a reactivation that subscribed on top of an old subscription would double
  // the rewards.
  for (auto* n : notes) EXPECT_EQ(n->subscriberCount(), 1u);
}

TEST_F(AdsManagerTest, CreationInitialisesTheMediationLayerOnce) {
  EXPECT_FALSE(ads.IsInitialized());
  // The wait is read from the settings because SetUp leaves it at its default; the extra 0.05
  // takes the run past the end.
  engine.RunFor(ads.settings().initialiseSeconds + 0.05);
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_EQ(log.Count("Ad mediation runtime has been initialized."), 1);
}

TEST_F(AdsManagerTest, MediationBannerOperations) {
  MediationBanner top = ads.banner(AdNetwork::AdMob);  // BannerOnStart, AdMob by default
  EXPECT_TRUE(top.shown);
  EXPECT_EQ(top.position, BannerPosition::Top);
  EXPECT_EQ(top.size, kStandardBanner);

  manager->ApplovinBanner();
  EXPECT_TRUE(ads.banner(AdNetwork::AdMob).destroyed);
  EXPECT_TRUE(ads.banner(AdNetwork::AppLovin).shown);

  manager->HideBanner();
  // Hiding is not tied to the network shown last: all three must be off.
  for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::AppLovin, AdNetwork::ThirdNetwork})
    EXPECT_FALSE(ads.banner(n).shown);

  manager->ShowAdNetwokBanner(AdNetwork::ThirdNetwork, BannerPosition::Bottom, {300, 250});
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(ads.banner(AdNetwork::ThirdNetwork).size, (BannerSize{300, 250}));
  manager->DestroyBanner();
  EXPECT_TRUE(ads.banner(AdNetwork::ThirdNetwork).destroyed);
}

TEST(AdsManagerBanner, NoBannerWhenBannerOnStartIsOff) {
  Engine engine;
  engine.Build([&] {
    // Cleared after AddComponent returns but still inside Build, so the controller must not act on
    // the setting before the callback is done.
    engine.activeScene().CreateObject("AdsManager").AddComponent<AdsManager>().BannerOnStart =
        false;
  });
  EXPECT_FALSE(engine.system<AdMediation>().banner(AdNetwork::AdMob).shown);
}

TEST_F(AdsManagerTest, RateusPromptsWhenTheStoreAppIsThereElseOpensTheStoreLink) {
  manager->Rateus();
  // With no store app installed, no prompt is requested and the store link is opened instead.
  EXPECT_EQ(ads.storeReviewRequests(), 0);
  ASSERT_EQ(engine.application().openedUrls().size(), 1u);
  EXPECT_EQ(engine.application().openedUrls()[0],
            "market://details?id=" + engine.application().identifier());

  engine.system<PackageManager>().SetInstalled("com.android.vending", true);
  manager->Rateus();
  EXPECT_EQ(ads.storeReviewRequests(), 1);
  EXPECT_EQ(engine.application().openedUrls().size(), 1u);
}

TEST_F(AdsManagerTest, ShareGameHandsTheStoreLinkToTheShareSheet) {
  engine.application().SetIdentifier("com.example.bus");
  manager->ShareGame();
  ASSERT_EQ(ads.shares().size(), 1u);
  EXPECT_EQ(ads.shares()[0].text,
            "Get This Amazing Game On Store : Download link is here : "
            "market://details?id=com.example.bus");
  EXPECT_EQ(ads.shares()[0].subject, "");
}

}  // namespace
