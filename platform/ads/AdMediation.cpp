/*
 * Keeps one slot per kind, network and placement, and moves it from loading to ready to shown by
 * the engine's unscaled clock. Load and Show record requests and set deadlines; BeginFrame
 * compares those deadlines with the clock, settles loads and, unless the player is to be asked,
 * ends the show. Every ending passes through FinishShow, which raises the one notification that
 * fits the ad's kind and outcome. Banners are plain records per network, with no timing.
 */
#include "platform/ads/AdMediation.h"

#include "platform/core/Log.h"

namespace platform::ads {

const char* ToString(AdNetwork network) {
  switch (network) {
    case AdNetwork::AdMob:
      return "AdMob";
    case AdNetwork::AppLovin:
      return "AppLovin";
    case AdNetwork::ThirdNetwork:
      return "ThirdNetwork";
  }
  return "?";
}

const char* ToString(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::RewardedVideo:
      return "rewarded video";
    case AdKind::RewardedInterstitial:
      return "rewarded interstitial";
  }
  return "?";
}

namespace {

std::string Describe(AdKind kind, AdNetwork network, const std::string& placement) {
  return std::string(ToString(network)) + " " + ToString(kind) + " at " + placement;
}

}  // namespace

AdMediation::AdMediation(Engine& engine) : engine_(engine) {
  Log::Info("Ad mediation stand-in: no ad network is reached; loads fill locally");
}

double AdMediation::Now() const {
  return engine_.time().unscaledTime;
}

// A call during or after initialisation does nothing, so the notification is raised at most once.
// BeginFrame completes it: started at 10.0 with 0.5 seconds set, it ends in the first frame at or
// after 10.5.
void AdMediation::Initialize() {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  initializedAt_ = Now() + settings_.initialiseSeconds;
}

bool AdMediation::IsReady(AdKind kind, AdNetwork network, const std::string& placement) const {
  auto it = slots_.find({kind, network, placement});
  return it != slots_.end() && it->second.ready;
}

void AdMediation::Load(AdKind kind, AdNetwork network, const std::string& placement) {
  // Recorded before the slot is checked, so the list also holds requests that start nothing.
  calls_.push_back({AdCall::Op::Load, kind, network, placement});
  Slot& slot = slots_[{kind, network, placement}];
  if (slot.ready || slot.loading) return;
  slot.loading = true;
  slot.loadDoneAt = Now() + settings_.loadSeconds;
}

void AdMediation::MakeReady(AdKind kind, AdNetwork network, const std::string& placement) {
  Slot& slot = slots_[{kind, network, placement}];
  // With the loading flag down, FinishLoads passes this slot by; otherwise its later draw could
  // empty the slot again.
  slot.loading = false;
  slot.ready = true;
}

void AdMediation::Show(AdKind kind, AdNetwork network, const std::string& placement) {
  calls_.push_back({AdCall::Op::Show, kind, network, placement});
  if (playing_) {
    Log::Warning("Ad mediation stand-in: an ad is already playing; " +
                 Describe(kind, network, placement) + " is not shown");
    return;
  }
  Slot& slot = slots_[{kind, network, placement}];
  if (!slot.ready) {
    Log::Warning("Ad mediation stand-in: " + Describe(kind, network, placement) + " is not ready");
    return;
  }
  // The ad is used up when its show starts, so a Load for the same slot is accepted while it still
  // plays.
  slot.ready = false;
  playing_ = AdCall{AdCall::Op::Show, kind, network, placement};
  playingEndsAt_ = Now() + settings_.showSeconds;
  Log::Info("Ad mediation stand-in: showing " + Describe(kind, network, placement));
}

void AdMediation::FinishShow(bool completed) {
  if (!playing_) return;
  // The ad is copied and playing_ cleared before the notification goes out, so a handler can show
  // the next ad without being refused because one is still playing.
  AdCall ad = *playing_;
  playing_.reset();
  Deliver(ad, completed);
}

// An interstitial has a single ending, so completed matters only to the two rewarded kinds.
void AdMediation::Deliver(const AdCall& ad, bool completed) {
  switch (ad.kind) {
    case AdKind::Interstitial:
      interstitialClosed.Raise(ad.network, ad.placement);
      break;
    case AdKind::RewardedVideo:
      (completed ? rewardedCompleted : rewardedSkipped).Raise(ad.network, ad.placement);
      break;
    case AdKind::RewardedInterstitial:
      (completed ? rewardedInterstitialCompleted : rewardedInterstitialSkipped)
          .Raise(ad.network, ad.placement);
      break;
  }
}

void AdMediation::FinishLoads() {
  for (auto& [key, slot] : slots_) {
    if (!slot.loading || Now() < slot.loadDoneAt) continue;
    slot.loading = false;
    // A draw below the fill rate fills the slot: at 0.9, a draw of 0.42 does and 0.95 does not. An
    // unfilled slot is neither loading nor ready, so the next Load starts afresh.
    slot.ready = engine_.random().Value() < settings_.fillRate;
    const auto& [kind, network, placement] = key;
    if (!slot.ready)
      Log::Info("Ad mediation stand-in: no fill for " + Describe(kind, network, placement));
  }
}

void AdMediation::BeginFrame() {
  if (initializing_ && Now() >= initializedAt_) {
    initializing_ = false;
    // Set before raising, so that handlers already find IsInitialized true.
    initialized_ = true;
    initialized.Raise();
  }
  FinishLoads();
  // With AskPlayer the deadline is ignored and the ad stays up until FinishShow is called from
  // outside.
  if (playing_ && settings_.headlessOutcome != ShowOutcome::AskPlayer && Now() >= playingEndsAt_)
    FinishShow(settings_.headlessOutcome == ShowOutcome::Complete);
}

void AdMediation::ShowBanner(AdNetwork network, BannerPosition position, BannerSize size) {
  // The whole record is replaced, so showing a destroyed banner again also clears its destroyed
  // mark.
  banners_[network] = MediationBanner{true, false, position, size};
  Log::Info(std::string("Ad mediation stand-in: ") + ToString(network) + " banner shown");
}

void AdMediation::ShowDefaultBanner(BannerPosition position, BannerSize size) {
  ShowBanner(settings_.defaultBannerNetwork, position, size);
}

void AdMediation::HideBanner(AdNetwork network, const std::string& /*placement*/) {
  auto it = banners_.find(network);
  if (it != banners_.end()) it->second.shown = false;
}

void AdMediation::HideDefaultBanner() {
  HideBanner(settings_.defaultBannerNetwork, kDefaultPlacement);
}

void AdMediation::DestroyBanner(AdNetwork network, const std::string& /*placement*/) {
  auto it = banners_.find(network);
  if (it == banners_.end()) return;
  it->second.shown = false;
  it->second.destroyed = true;
}

void AdMediation::DestroyDefaultBanner() {
  DestroyBanner(settings_.defaultBannerNetwork, kDefaultPlacement);
}

MediationBanner AdMediation::banner(AdNetwork network) const {
  auto it = banners_.find(network);
  return it == banners_.end() ? MediationBanner{} : it->second;
}

void AdMediation::RequestStoreReview() {
  ++storeReviewRequests_;
  Log::Info("Ad mediation stand-in: store review prompt requested");
}

void AdMediation::Share(const std::string& text, const std::string& subject) {
  shares_.push_back({text, subject});
  Log::Info("Ad mediation stand-in: share sheet opened with: " + text);
}

std::vector<AdCall> AdMediation::loads() const {
  std::vector<AdCall> out;
  for (const AdCall& c : calls_)
    if (c.op == AdCall::Op::Load) out.push_back(c);
  return out;
}

}  // namespace platform::ads
