// The game's one ad controller, alive for the whole run: shows interstitials and rewarded
// videos AdMob first with the other networks as fallback, grants the stored reward when a video
// completes, holds the banner views, and forwards analytics, rating and sharing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdMediation.h"
#include "platform/core/Component.h"

class AdmobNativeBanner;
class FireBaseHandler;

class AdsManager : public platform::Component {
 public:
  static inline platform::Handle<AdsManager> Instance;

  bool BannerOnStart = true;
  platform::Handle<FireBaseHandler> _FireBaseHandler;
  platform::Handle<AdmobNativeBanner> SmallBanner;
  platform::Handle<AdmobNativeBanner>
      Smartbanner;  // held for the scene data; the game never uses it
  platform::Handle<AdmobNativeBanner> BigBanner;

  // ---- Interstitials ----
  void ShowHighInterstitial();
  void ShowMedInterstitial();
  void ShowLowInterstitial();
  void ShowOtherInterstitialAd();
  void ShowInterstitial(platform::ads::AdNetwork network, const std::string& placement);

  // ---- Rewarded videos: the caller stores the reward type under "Rewarded" first; only the
  // video of that request grants it ----
  void ShowRewardedHigh();
  void ShowRewardedMedium();
  void ShowRewardedLow();
  void ShowOtherNetworkRewardedAd();
  void showRewarded(platform::ads::AdNetwork network, const std::string& placement);
  void ShowAdMobRewardedInterstial();
  void RewardedGranted();

  // ---- Notification handlers ----
  void RewardedAdCompletedHandler(platform::ads::AdNetwork network, const std::string& placement);
  void RewardedAdSkippedHandler(platform::ads::AdNetwork network, const std::string& placement);
  void RewardedInterstialAdCompleted(platform::ads::AdNetwork network,
                                     const std::string& placement);
  void RewardedInterstialAdSkipped(platform::ads::AdNetwork network, const std::string& placement);
  void InterstitialAdCompletedHandler(platform::ads::AdNetwork network,
                                      const std::string& placement);
  void MediationInitializedHandler();

  // ---- The mediation layer's own banner ----
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ShowAdNetwokBanner(platform::ads::AdNetwork network, platform::ads::BannerPosition position,
                          platform::ads::BannerSize size);
  void ShowAdmobDefaultBanner();
  void ApplovinBanner();

  // ---- Analytics forwarders ----
  void GameStartAnalytics();
  void LevelStartAnalytics(int level);
  void LevelPauseAnalytics(int level);
  void LevelCompleteAnalytics(int level);
  void LevelFailAnalytics(int level);
  void BackToHomeAnalytics(int level);

  // ---- Rating and sharing ----
  void Rateus();
  void ShareGame();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::ads::AdMediation& mediation();
  void ShowInterstitialTier(const std::string& placement);
  void ShowRewardedTier(const std::string& placement);
  void SkipLevelUnlock();
  void RequestReward(const std::function<void()>& show);
  void EndRewardRequest();

  std::vector<platform::SubscriptionId> subscriptions_;
  std::optional<std::string> request_;  // the reward of the rewarded ad last asked for
};
