// A rewarded video asked for before any is loaded: the player is told, and trying again once
// one has loaded plays it.
#include "menus/RewardedVideoPrompt.h"

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/ads/AdMediation.h"

namespace {

using platform::ads::AdKind;
using platform::ads::AdNetwork;

class RewardedVideoPromptTest : public MenuFixture {};

TEST_F(RewardedVideoPromptTest, AVideoNotReadySaysSoAndTryingAgainPlaysIt) {
  auto& ads = engine.system<platform::ads::AdMediation>();
  RewardedVideoPrompt* prompt = nullptr;
  engine.Build([&] {
    auto& panel = Make("NoVideoPanel");
    prompt = &panel.AddComponent<RewardedVideoPrompt>();
    panel.SetActive(false);
  });
  int rewards = 0;
  ads.rewardedCompleted.Subscribe([&](AdNetwork, const std::string&) { ++rewards; });
  // As the ad controller asks: show one when ready, else start loading one.
  auto request = [&] {
    if (ads.IsReady(AdKind::RewardedVideo, AdNetwork::AdMob, "Rewarded"))
      ads.Show(AdKind::RewardedVideo, AdNetwork::AdMob, "Rewarded");
    else
      ads.Load(AdKind::RewardedVideo, AdNetwork::AdMob, "Rewarded");
  };
  prompt->Ask(request);
  EXPECT_TRUE(prompt->gameObject().activeSelf()) << "the first ask of a run is not silent";
  EXPECT_EQ(rewards, 0);

  RunSeconds(5);
  prompt->TryAgain();
  RunSeconds(1);
  EXPECT_FALSE(prompt->gameObject().activeSelf());
  EXPECT_EQ(rewards, 1);
}

}  // namespace
