// The ad mediation stand-in: loads in unscaled time with a seeded fill, shows that end in
// their notifications on a later frame, and the runtime's initialisation.
#include "platform/ads/AdMediation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"

using namespace platform;
using namespace platform::ads;

namespace {

// Drives the ad system through its cycle of load, ready, show and notification, with the engine's
// clock moved by hand. A slot is identified by kind, network and placement; a load may fill it
// after a delay, and showing the ad empties it. How a show ends is set through the settings,
// either at once by a fixed outcome or by an explicit FinishShow. Most tests use a fresh engine so
// that no slot, subscription or random draw carries over.
const std::string kPlacement = "Admob_Rewarded_High";

// Loads take half a second here, and the tests' run times are chosen around that. A fill of 1
// fills each load and 0 fills none; the outcome decides how a show ends without a player.
AdMediationSettings Settings(float fill, ShowOutcome outcome = ShowOutcome::Complete) {
  AdMediationSettings s;
  s.loadSeconds = 0.5;
  s.fillRate = fill;
  s.headlessOutcome = outcome;
  return s;
}

TEST(AdMediation, LoadFillsAfterItsDelayInUnscaledTime) {
  Engine engine;
  AdMediation& ads = engine.system<AdMediation>();
  ads.Configure(Settings(1));
  engine.time().timeScale = 0;  // a paused level still loads ads
  ads.Load(AdKind::RewardedVideo, AdNetwork::AdMob, kPlacement);
  // 0.4 s is short of the 0.5 s delay, and the further 0.2 s passes it.
  engine.RunFor(0.4);
  EXPECT_FALSE(ads.IsReady(AdKind::RewardedVideo, AdNetwork::AdMob, kPlacement));
  engine.RunFor(0.2);
  EXPECT_TRUE(ads.IsReady(AdKind::RewardedVideo, AdNetwork::AdMob, kPlacement));
  // Slots are per kind, network and placement.
  EXPECT_FALSE(ads.IsReady(AdKind::Interstitial, AdNetwork::AdMob, kPlacement));
  EXPECT_FALSE(ads.IsReady(AdKind::RewardedVideo, AdNetwork::AppLovin, kPlacement));
  EXPECT_FALSE(ads.IsReady(AdKind::RewardedVideo, AdNetwork::AdMob, kDefaultPlacement));
}

// Which of 20 successive loads fill, for a seed.
std::vector<bool> FillPattern(std::uint64_t seed, float fill) {
  EngineOptions options;
  options.seed = seed;
  // A new engine for each call restarts the random sequence from the seed; sharing one would make
  // the second pattern continue the first.
  Engine engine(options);
  AdMediation& ads = engine.system<AdMediation>();
  ads.Configure(Settings(fill));
  std::vector<bool> filled;
  for (int i = 0; i < 20; ++i) {
    ads.Load(AdKind::Interstitial, AdNetwork::ThirdNetwork, kDefaultPlacement);
    // Slightly longer than the 0.5 s load, so each draw has been decided when it is read.
    engine.RunFor(0.55);
    filled.push_back(ads.IsReady(AdKind::Interstitial, AdNetwork::ThirdNetwork, kDefaultPlacement));
    // Empties the slot. Otherwise one filled load would stay ready and make the later rounds read
    // as filled whatever they drew.
    if (filled.back()) ads.Show(AdKind::Interstitial, AdNetwork::ThirdNetwork, kDefaultPlacement);
    // Gives the show a frame to end before the next round loads again.
    engine.Step();
  }
  return filled;
}

TEST(AdMediation, FillRateIsSeededAndRepeatable) {
  CaptureLog log;
  EXPECT_EQ(FillPattern(7, 0.5f), FillPattern(7, 0.5f));
  std::vector<bool> half = FillPattern(7, 0.5f);
  // At a rate of 0.5 the twenty loads must contain both results, which shows that each load is
  // drawn separately and not the whole run at once.
  EXPECT_GT(std::count(half.begin(), half.end(), true), 0);
  EXPECT_GT(std::count(half.begin(), half.end(), false), 0);
  EXPECT_EQ(FillPattern(7, 0.0f), std::vector<bool>(20, false));
  EXPECT_TRUE(log.Contains("no fill for ThirdNetwork interstitial"));
}

TEST(AdMediation, ShowEndsInTheNotificationOfItsKindOnALaterFrame) {
  struct Case {
    AdKind kind;
    ShowOutcome outcome;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {AdKind::Interstitial, ShowOutcome::Complete, "closed"},
      {AdKind::Interstitial, ShowOutcome::Skip, "closed"},
      {AdKind::RewardedVideo, ShowOutcome::Complete, "rewarded completed"},
      {AdKind::RewardedVideo, ShowOutcome::Skip, "rewarded skipped"},
      {AdKind::RewardedInterstitial, ShowOutcome::Complete, "rewarded interstitial completed"},
      {AdKind::RewardedInterstitial, ShowOutcome::Skip, "rewarded interstitial skipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Engine engine;
    AdMediation& ads = engine.system<AdMediation>();
    ads.Configure(Settings(1, c.outcome));
    std::vector<std::string> heard;
    // Builds a listener that records its label, network and placement. The label pointer is
    // captured by value because the parameter is gone once note returns; the literal it points to
    // lives on.
    auto note = [&](const char* what) {
      return [&heard, what](AdNetwork n, const std::string& p) {
        heard.push_back(std::string(what) + " " + ToString(n) + " " + p);
      };
    };
    ads.interstitialClosed.Subscribe(note("closed"));
    ads.rewardedCompleted.Subscribe(note("rewarded completed"));
    ads.rewardedSkipped.Subscribe(note("rewarded skipped"));
    ads.rewardedInterstitialCompleted.Subscribe(note("rewarded interstitial completed"));
    ads.rewardedInterstitialSkipped.Subscribe(note("rewarded interstitial skipped"));

    // Fills the slot directly, with no load delay and no fill draw, so only the show is under
    // test.
    ads.MakeReady(c.kind, AdNetwork::AppLovin, kDefaultPlacement);
    ads.Show(c.kind, AdNetwork::AppLovin, kDefaultPlacement);
    // The ad is used up as soon as Show is called, while its notification waits for the next
    // frame. Callers can therefore finish their own work before any listener runs.
    EXPECT_FALSE(ads.IsReady(c.kind, AdNetwork::AppLovin, kDefaultPlacement));
    EXPECT_TRUE(heard.empty());
    engine.Step();
    // Comparing the whole list also proves that no other notification fired. A skipped rewarded
    // video, for example, must give just one entry, starting with \"rewarded skipped AppLovin\".
    EXPECT_EQ(heard,
              std::vector<std::string>{std::string(c.expected) + " AppLovin " + kDefaultPlacement});
  }
}

TEST(AdMediation, ShowWithoutAReadyAdOrOverAPlayingOneIsRefused) {
  CaptureLog log;
  Engine engine;
  AdMediation& ads = engine.system<AdMediation>();
  // With AskPlayer a show stays open until FinishShow, which leaves room to try a second show over
  // it.
  ads.Configure(Settings(1, ShowOutcome::AskPlayer));
  int completed = 0, skipped = 0;
  ads.rewardedCompleted.Subscribe([&](AdNetwork, const std::string&) { ++completed; });
  ads.rewardedSkipped.Subscribe([&](AdNetwork, const std::string&) { ++skipped; });

  // Nothing has been loaded, so this gives the first warning and starts nothing.
  ads.Show(AdKind::RewardedVideo, AdNetwork::AdMob, kPlacement);
  EXPECT_FALSE(ads.playing());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);

  ads.MakeReady(AdKind::RewardedVideo, AdNetwork::AdMob, kPlacement);
  ads.MakeReady(AdKind::RewardedVideo, AdNetwork::AppLovin, kDefaultPlacement);
  ads.Show(AdKind::RewardedVideo, AdNetwork::AdMob, kPlacement);
  // Refused because the AdMob video is still playing: a second warning, and the AppLovin ad keeps
  // its ready state for later.
  ads.Show(AdKind::RewardedVideo, AdNetwork::AppLovin, kDefaultPlacement);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(ads.IsReady(AdKind::RewardedVideo, AdNetwork::AppLovin, kDefaultPlacement));

  engine.RunFrames(30);  // the player has not chosen yet
  ASSERT_TRUE(ads.playing());
  EXPECT_EQ(ads.playing()->network, AdNetwork::AdMob);
  // False means the reward was not earned, so the skipped listener runs. It runs within this call,
  // as no frame passes before the counts are checked.
  ads.FinishShow(false);
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(ads.playing());
}

TEST(AdMediation, InitialisesOnceAndNotifies) {
  Engine engine;
  AdMediation& ads = engine.system<AdMediation>();
  int notified = 0;
  ads.initialized.Subscribe([&] { ++notified; });
  ads.Initialize();
  ads.Initialize();
  // Even after two calls initialisation is not immediate; it needs the configured time to pass.
  EXPECT_FALSE(ads.IsInitialized());
  engine.RunFor(ads.settings().initialiseSeconds + 0.05);
  // A call after completion must not notify again, and the Step that follows gives a late second
  // notification the chance to show up.
  ads.Initialize();
  engine.Step();
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_EQ(notified, 1);
}

}  // namespace
