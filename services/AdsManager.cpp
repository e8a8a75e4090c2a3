/*
 * Directs the game's ad traffic through the mediation layer and turns finished videos into
 * rewards. A show call tries its AdMob placement, falls back to two other networks, and asks for
 * loads where nothing was ready. Rewarded calls go through RequestReward, which remembers what was
 * asked for until the completed or skipped event arrives and ends the request. Awake makes the
 * first instance the lasting one, and OnEnable and OnDisable keep the event subscriptions paired.
 */
#include "services/AdsManager.h"

#include "menus/DailyRewardWindow.h"
#include "menus/Spinner/GiftSpinner.h"
#include "platform/ads/PackageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "play/GameManager.h"
#include "services/AdmobNativeBanner.h"
#include "services/FireBaseHandler.h"
#include "state/GameConfiguration.h"

using platform::Log;
using platform::ads::AdKind;
using platform::ads::AdNetwork;
using platform::ads::kDefaultPlacement;

namespace {

// Placement names for the three AdMob tiers; the fallback networks are asked for kDefaultPlacement
// instead.
const std::string kInterstitialHigh = "Admob_Interstitial_High";
const std::string kInterstitialMed = "Admob_Interstitial_Med";
const std::string kInterstitialLow = "Admob_Interstitial_Low";
const std::string kRewardedHigh = "Admob_Rewarded_High";
const std::string kRewardedMed = "Admob_Rewarded_Med";
const std::string kRewardedLow = "Admob_Rewarded_Low";
const std::string kStorePackage = "com.android.vending";
const std::string kStoreLink = "market://details?id=";

// Paid for any completed rewarded video. The bonus below comes on top only when the reward is
// "Coins", which makes 500 + 150 = 650.
constexpr int kRewardCoins = 500;
constexpr int kCoinsRewardBonus = 150;

void AddCoins(int amount) {
  GameConfiguration::SetIntegerKeyValue(
      GameConfiguration::CoinsKey,
      GameConfiguration::GetIntegerKeyValue(GameConfiguration::CoinsKey) + amount);
}

}  // namespace

platform::ads::AdMediation& AdsManager::mediation() {
  return engine().system<platform::ads::AdMediation>();
}

void AdsManager::Awake() {
  // A second copy, for instance after the startup scene is loaded again, destroys its own object
  // and leaves before touching the stored reward or the mediation.
  if (Instance) {
    engine().Destroy(gameObject());
    return;
  }
  Instance = this;
  engine().DontDestroyOnLoad(gameObject());
  // A reward asked for in an earlier run had its video then; it is not owed to this run's.
  GameConfiguration::SetStringKeyValue(GameConfiguration::GiveRewardKey, "");
  // The mediation belongs to the engine and may already be running, so it is initialized only if
  // needed.
  if (!mediation().IsInitialized()) mediation().Initialize();
}

void AdsManager::OnEnable() {
  auto& m = mediation();
  // OnDisable releases these by index, so the order here and the order there must change together.
  subscriptions_ = {
      m.initialized.Subscribe([this] { MediationInitializedHandler(); }),
      m.interstitialClosed.Subscribe(
          [this](AdNetwork n, const std::string& p) { InterstitialAdCompletedHandler(n, p); }),
      m.rewardedCompleted.Subscribe(
          [this](AdNetwork n, const std::string& p) { RewardedAdCompletedHandler(n, p); }),
      m.rewardedSkipped.Subscribe(
          [this](AdNetwork n, const std::string& p) { RewardedAdSkippedHandler(n, p); }),
      m.rewardedInterstitialCompleted.Subscribe(
          [this](AdNetwork n, const std::string& p) { RewardedInterstialAdCompleted(n, p); }),
      m.rewardedInterstitialSkipped.Subscribe(
          [this](AdNetwork n, const std::string& p) { RewardedInterstialAdSkipped(n, p); }),
  };
  // Runs whenever the component is enabled, not just the first time.
  if (BannerOnStart) ShowBanner();
}

void AdsManager::OnDisable() {
  // Nothing is subscribed if OnEnable never ran or the list was already cleared, and the fixed
  // indexes below need all six entries.
  if (subscriptions_.empty()) return;
  auto& m = mediation();
  m.initialized.Unsubscribe(subscriptions_[0]);
  m.interstitialClosed.Unsubscribe(subscriptions_[1]);
  m.rewardedCompleted.Unsubscribe(subscriptions_[2]);
  m.rewardedSkipped.Unsubscribe(subscriptions_[3]);
  m.rewardedInterstitialCompleted.Unsubscribe(subscriptions_[4]);
  m.rewardedInterstitialSkipped.Unsubscribe(subscriptions_[5]);
  // Emptying the list lets a repeated OnDisable return early and leaves the next OnEnable to fill
  // it afresh.
  subscriptions_.clear();
}

// ---- Interstitials ----

void AdsManager::ShowInterstitial(AdNetwork network, const std::string& placement) {
  // An ad that is not ready is passed over silently: nothing is loaded and no fallback is tried.
  // ShowInterstitialTier adds both.
  if (mediation().IsReady(AdKind::Interstitial, network, placement))
    mediation().Show(AdKind::Interstitial, network, placement);
}

void AdsManager::ShowInterstitialTier(const std::string& placement) {
  if (mediation().IsReady(AdKind::Interstitial, AdNetwork::AdMob, placement)) {
    ShowInterstitial(AdNetwork::AdMob, placement);
    if (placement == kInterstitialHigh) Log::Info("Admobe High Interstitial Ad ");
    return;
  }
  // The load is for a later call; this one goes on to the other networks at once instead of
  // waiting for it.
  mediation().Load(AdKind::Interstitial, AdNetwork::AdMob, placement);
  ShowOtherInterstitialAd();
}

void AdsManager::ShowHighInterstitial() {
  ShowInterstitialTier(kInterstitialHigh);
}
void AdsManager::ShowMedInterstitial() {
  ShowInterstitialTier(kInterstitialMed);
}
void AdsManager::ShowLowInterstitial() {
  ShowInterstitialTier(kInterstitialLow);
}

void AdsManager::ShowOtherInterstitialAd() {
  auto& m = mediation();
  // The order is the preference: AppLovin is tried only when ThirdNetwork has nothing ready, and
  // the return keeps a second ad from following the first.
  for (AdNetwork network : {AdNetwork::ThirdNetwork, AdNetwork::AppLovin}) {
    if (!m.IsReady(AdKind::Interstitial, network, kDefaultPlacement)) continue;
    ShowInterstitial(network, kDefaultPlacement);
    Log::Info("Other network interstitial ad shown");
    return;
  }
  // Reached only when neither network had an ad, so this call shows nothing and just prepares for
  // the next one.
  for (AdNetwork network : {AdNetwork::ThirdNetwork, AdNetwork::AppLovin})
    if (!m.IsReady(AdKind::Interstitial, network, kDefaultPlacement))
      m.Load(AdKind::Interstitial, network, kDefaultPlacement);
}

// ---- Rewarded videos ----

void AdsManager::showRewarded(AdNetwork network, const std::string& placement) {
  if (mediation().IsReady(AdKind::RewardedVideo, network, placement))
    mediation().Show(AdKind::RewardedVideo, network, placement);
}

// The same steps as for interstitials. It leaves the reward alone, so callers wrap it in
// RequestReward, which decides afterwards whether a video really started.
void AdsManager::ShowRewardedTier(const std::string& placement) {
  if (mediation().IsReady(AdKind::RewardedVideo, AdNetwork::AdMob, placement)) {
    showRewarded(AdNetwork::AdMob, placement);
    return;
  }
  mediation().Load(AdKind::RewardedVideo, AdNetwork::AdMob, placement);
  ShowOtherNetworkRewardedAd();
}

void AdsManager::ShowRewardedHigh() {
  RequestReward([this] { ShowRewardedTier(kRewardedHigh); });
}
void AdsManager::ShowRewardedMedium() {
  RequestReward([this] { ShowRewardedTier(kRewardedMed); });
}
void AdsManager::ShowRewardedLow() {
  RequestReward([this] { ShowRewardedTier(kRewardedLow); });
}

// The reward stored for this request belongs to its video alone: when none shows, or it is
// skipped, the reward goes, so that no later video that asked for something else pays it.
void AdsManager::RequestReward(const std::function<void()>& show) {
  if (mediation().playing()) {  // one ad at a time: the one on screen keeps its reward
    show();
    return;
  }
  // Copied because the stored key can be overwritten while the video plays. If "SkipLevel" was
  // asked for and another caller then stores "Coins", the running video still grants "SkipLevel".
  request_ = GameConfiguration::GetStringKeyValue(GameConfiguration::GiveRewardKey);
  show();
  // Looked up again after show(), since that call may have started an ad. No ad, or an
  // interstitial, means no rewarded video is running, so the request is dropped.
  const auto& playing = mediation().playing();
  if (!playing || playing->kind == AdKind::Interstitial) EndRewardRequest();
}

void AdsManager::EndRewardRequest() {
  // The copy and the stored key are cleared together; RewardedGranted falls back to the key when
  // there is no copy, so one left behind could pay out later.
  request_.reset();
  GameConfiguration::SetStringKeyValue(GameConfiguration::GiveRewardKey, "");
}

void AdsManager::ShowOtherNetworkRewardedAd() {
  auto& m = mediation();
  // Mirrors ShowOtherInterstitialAd for rewarded videos: the first ready network wins, and loads
  // are requested only if none was ready.
  for (AdNetwork network : {AdNetwork::ThirdNetwork, AdNetwork::AppLovin}) {
    if (!m.IsReady(AdKind::RewardedVideo, network, kDefaultPlacement)) continue;
    showRewarded(network, kDefaultPlacement);
    Log::Info("Other network rewarded video ad shown");
    return;
  }
  for (AdNetwork network : {AdNetwork::ThirdNetwork, AdNetwork::AppLovin})
    if (!m.IsReady(AdKind::RewardedVideo, network, kDefaultPlacement))
      m.Load(AdKind::RewardedVideo, network, kDefaultPlacement);
}

void AdsManager::ShowAdMobRewardedInterstial() {
  RequestReward([this] {
    auto& m = mediation();
    // This format has no fallback network. If it is not ready, a load is requested and the return
    // leaves nothing playing, so RequestReward drops the reward.
    if (!m.IsReady(AdKind::RewardedInterstitial, AdNetwork::AdMob, kDefaultPlacement)) {
      m.Load(AdKind::RewardedInterstitial, AdNetwork::AdMob, kDefaultPlacement);
      return;
    }
    m.Show(AdKind::RewardedInterstitial, AdNetwork::AdMob, kDefaultPlacement);
    Log::Info("Rewarded Interstitial Ad by AdMob ");
  });
}

// ---- Reward dispatch ----

void AdsManager::RewardedGranted() {
  // These coins are paid before the reward type is looked at, so an unknown type, or one whose
  // screen is gone, still earns 500.
  AddCoins(kRewardCoins);
  // The remembered request wins. The stored key is used for a video started without RequestReward,
  // such as by a direct call to showRewarded.
  const std::string reward =
      request_ ? *request_ : GameConfiguration::GetStringKeyValue(GameConfiguration::GiveRewardKey);
  if (reward == "Coins") {
    AddCoins(kCoinsRewardBonus);
    if (GameManager::instance && GameManager::instance->WatchVideoScreen)
      GameManager::instance->WatchVideoScreen->SetActive(false);
  } else if (reward == "dailyreward2x") {
    // The window may not exist in the current scene, so both handles are tested; the doubling
    // itself is left to the daily rewards object, as it is to the spinner below.
    if (DailyRewardWindow::instance && DailyRewardWindow::instance->dailyRewards)
      DailyRewardWindow::instance->dailyRewards->Coins2XCallBack();
  } else if (reward == "spincoins2x") {
    if (GiftSpinner::Instance) GiftSpinner::Instance->Double_Coins();
  } else if (reward == "SkipLevel") {
    // SkipLevelUnlock uses GameManager::instance without testing it, so this check is its
    // precondition.
    if (GameManager::instance) SkipLevelUnlock();
  }
  // Comes last so that one completed video pays once and the next starts with no reward pending.
  EndRewardRequest();
}

void AdsManager::SkipLevelUnlock() {
  const int mode = GameConfiguration::GetIntegerKeyValue(GameConfiguration::SelectedModeKey);
  // Progress is kept separately for each mode by putting the mode number before the key, so mode 2
  // uses "2" followed by the key's own text.
  const std::string unlockedKey = platform::ToText(mode) + GameConfiguration::UnlockedLevelKey;
  const std::string selectedKey = platform::ToText(mode) + GameConfiguration::SelectedLevelKey;
  const int unlocked = GameConfiguration::GetIntegerKeyValue(unlockedKey);
  const int current = GameConfiguration::GetIntegerKeyValue(selectedKey);
  Log::Info("Unlocked Level !" + platform::ToText(unlocked));
  Log::Info("current Level" + platform::ToText(current));
  // Replaying an earlier level: the furthest level is already open.
  if (current != unlocked) return;
  // With level 4 both selected and furthest, 5 becomes the furthest. With level 2 selected and 4
  // furthest, the return above has already left, so neither the stored value nor the running level
  // changes.
  GameConfiguration::SetIntegerKeyValue(unlockedKey, current + 1);
  Log::Info("New Unlocked level : " + platform::ToText(current + 1));
  // Called after the new level is stored, so the move to the next level finds it unlocked.
  GameManager::instance->NextLevel();
}

// ---- Notification handlers ----

void AdsManager::RewardedAdCompletedHandler(AdNetwork, const std::string&) {
  Log::Info("Rewarded ad has completed. The user should be rewarded now.");
  RewardedGranted();
}

void AdsManager::RewardedAdSkippedHandler(AdNetwork, const std::string&) {
  Log::Info("Rewarded ad was skipped. The user should NOT be rewarded.");
  // A skipped video ends its request without paying, not even the base coins.
  EndRewardRequest();
}

void AdsManager::RewardedInterstialAdCompleted(AdNetwork, const std::string&) {
  Log::Info("Rewarded Interstital ad has completed. The user should be rewarded now.");
  RewardedGranted();
}

void AdsManager::RewardedInterstialAdSkipped(AdNetwork, const std::string&) {
  Log::Info("Rewarded Interstital ad was skipped. The user should NOT be rewarded.");
  EndRewardRequest();
}

void AdsManager::InterstitialAdCompletedHandler(AdNetwork, const std::string&) {
  // Closing an interstitial neither grants nor clears a reward.
  Log::Info("Interstitial ad has been closed.");
}

void AdsManager::MediationInitializedHandler() {
  Log::Info("Ad mediation runtime has been initialized.");
}

// ---- The mediation layer's own banner ----

void AdsManager::ShowBanner() {
  mediation().ShowDefaultBanner(platform::ads::BannerPosition::Top, platform::ads::kStandardBanner);
}

void AdsManager::HideBanner() {
  auto& m = mediation();
  // The default banner and the per-network banners are hidden through separate calls, so both are
  // needed to cover whichever one is up.
  m.HideDefaultBanner();
  for (AdNetwork network : {AdNetwork::AdMob, AdNetwork::AppLovin, AdNetwork::ThirdNetwork})
    m.HideBanner(network, kDefaultPlacement);
}

void AdsManager::DestroyBanner() {
  auto& m = mediation();
  m.DestroyDefaultBanner();
  for (AdNetwork network : {AdNetwork::AdMob, AdNetwork::AppLovin, AdNetwork::ThirdNetwork})
    m.DestroyBanner(network, kDefaultPlacement);
}

void AdsManager::ShowAdNetwokBanner(AdNetwork network, platform::ads::BannerPosition position,
                                    platform::ads::BannerSize size) {
  mediation().ShowBanner(network, position, size);
}

void AdsManager::ShowAdmobDefaultBanner() {
  // Removes the default and per-network banners first, so that the new one does not appear beside
  // an old one. ApplovinBanner does the same, which makes the two interchangeable.
  DestroyBanner();
  ShowAdNetwokBanner(AdNetwork::AdMob, platform::ads::BannerPosition::Top,
                     platform::ads::kStandardBanner);
}

void AdsManager::ApplovinBanner() {
  DestroyBanner();
  ShowAdNetwokBanner(AdNetwork::AppLovin, platform::ads::BannerPosition::Top,
                     platform::ads::kStandardBanner);
}

// ---- Analytics forwarders ----

void AdsManager::GameStartAnalytics() {
  // Analytics is optional: without a handler the forwarders do nothing, so callers need no check
  // of their own.
  if (_FireBaseHandler) _FireBaseHandler->GameStartAnalytics();
}
void AdsManager::LevelStartAnalytics(int level) {
  if (_FireBaseHandler) _FireBaseHandler->LevelStart(level);
}
void AdsManager::LevelPauseAnalytics(int level) {
  if (_FireBaseHandler) _FireBaseHandler->Onpausepressed(level);
}
void AdsManager::LevelCompleteAnalytics(int level) {
  if (_FireBaseHandler) _FireBaseHandler->LevelWinAnalytics(level);
}
void AdsManager::LevelFailAnalytics(int level) {
  if (_FireBaseHandler) _FireBaseHandler->LevelFailAnalytics(level);
}
void AdsManager::BackToHomeAnalytics(int level) {
  if (_FireBaseHandler) _FireBaseHandler->BackToHomeAnalytics(level);
}

// ---- Rating and sharing ----

void AdsManager::Rateus() {
  // With the Play Store app present, the review is requested through the mediation layer and the
  // player is not sent to a link. Otherwise the game's store page is opened by its application
  // identifier.
  if (engine().system<platform::ads::PackageManager>().HasLaunchIntent(kStorePackage)) {
    mediation().RequestStoreReview();
    return;
  }
  engine().application().OpenURL(kStoreLink + engine().application().identifier());
}

void AdsManager::ShareGame() {
  // The link is built from the running application's identifier, so it follows the package name
  // without an edit here.
  mediation().Share("Get This Amazing Game On Store : Download link is here : " + kStoreLink +
                        engine().application().identifier(),
                    "");
}
