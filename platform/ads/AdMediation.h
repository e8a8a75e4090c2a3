// Stand-in for the phone's ad mediation layer over AdMob, AppLovin and a third network. Nothing
// reaches a network: a load fills after a set delay with a set fill rate (the engine's seeded
// random numbers), a show plays as an overlay and ends in its notification, delivered on the
// main thread at the start of a frame. Headless, a setting decides how a show ends; the window
// asks the player and calls FinishShow. Every request is recorded so that tests can see it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ads/Notification.h"
#include "platform/core/Engine.h"

namespace platform::ads {

enum class AdNetwork { AdMob, AppLovin, ThirdNetwork };
enum class AdKind { Interstitial, RewardedVideo, RewardedInterstitial };
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ShowOutcome { Complete, Skip, AskPlayer };

struct BannerSize {
  int width = 320;
  int height = 50;
  bool operator==(const BannerSize&) const = default;
};
inline constexpr BannerSize kStandardBanner{320, 50};

// The placement every network knows without configuration.
inline const std::string kDefaultPlacement = "DefaultPlacement";

const char* ToString(AdNetwork network);
const char* ToString(AdKind kind);

struct AdMediationSettings {
  double loadSeconds = 1.5;        // unscaled seconds from a load request to its outcome
  float fillRate = 0.9f;           // chance that a load ends with an ad
  double initialiseSeconds = 0.5;  // unscaled seconds the runtime takes to initialise
  double showSeconds = 0;          // headless: unscaled seconds an ad plays before it ends
  ShowOutcome headlessOutcome = ShowOutcome::Complete;
  AdNetwork defaultBannerNetwork = AdNetwork::AdMob;
};

// One request as the game made it.
struct AdCall {
  enum class Op { Load, Show };
  Op op;
  AdKind kind;
  AdNetwork network;
  std::string placement;
  bool operator==(const AdCall&) const = default;
};

struct MediationBanner {
  bool shown = false;
  bool destroyed = false;
  BannerPosition position = BannerPosition::Top;
  BannerSize size;
};

struct SharedText {
  std::string text;
  std::string subject;
};

class AdMediation final : public EngineSystem {
 public:
  explicit AdMediation(Engine& engine);

  void Configure(const AdMediationSettings& settings) { settings_ = settings; }
  const AdMediationSettings& settings() const { return settings_; }

  // ---- Runtime ----
  bool IsInitialized() const { return initialized_; }
  void Initialize();

  // ---- Full-screen ads, per kind, network and placement ----
  bool IsReady(AdKind kind, AdNetwork network, const std::string& placement) const;
  // Starts a load unless one is running or an ad is already waiting.
  void Load(AdKind kind, AdNetwork network, const std::string& placement);
  // Plays the waiting ad; ignored (with a warning) when none is ready or another is playing.
  void Show(AdKind kind, AdNetwork network, const std::string& placement);
  // Fills the slot at once, as a finished load would (the launcher's and tests' shortcut).
  void MakeReady(AdKind kind, AdNetwork network, const std::string& placement);

  // The ad on screen, if any; the window's overlay draws it and ends it by the player's choice.
  const std::optional<AdCall>& playing() const { return playing_; }
  // Ends the ad on screen: rewarded kinds completed or skipped, interstitials closed.
  void FinishShow(bool completed);

  // ---- Banners ----
  void ShowBanner(AdNetwork network, BannerPosition position, BannerSize size);
  void ShowDefaultBanner(BannerPosition position, BannerSize size);
  void HideBanner(AdNetwork network, const std::string& placement);
  void HideDefaultBanner();
  void DestroyBanner(AdNetwork network, const std::string& placement);
  void DestroyDefaultBanner();
  MediationBanner banner(AdNetwork network) const;

  // ---- Store review prompt and share sheet ----
  void RequestStoreReview();
  void Share(const std::string& text, const std::string& subject);
  int storeReviewRequests() const { return storeReviewRequests_; }
  const std::vector<SharedText>& shares() const { return shares_; }

  // ---- Notifications (main thread) ----
  Notification<> initialized;
  Notification<AdNetwork, const std::string&> interstitialClosed;
  Notification<AdNetwork, const std::string&> rewardedCompleted;
  Notification<AdNetwork, const std::string&> rewardedSkipped;
  Notification<AdNetwork, const std::string&> rewardedInterstitialCompleted;
  Notification<AdNetwork, const std::string&> rewardedInterstitialSkipped;

  const std::vector<AdCall>& calls() const { return calls_; }
  std::vector<AdCall> loads() const;
  void ClearCalls() { calls_.clear(); }

  void BeginFrame() override;

 private:
  using SlotKey = std::tuple<AdKind, AdNetwork, std::string>;
  struct Slot {
    bool ready = false;
    bool loading = false;
    double loadDoneAt = 0;
  };

  double Now() const;
  void FinishLoads();
  void Deliver(const AdCall& ad, bool completed);

  Engine& engine_;
  AdMediationSettings settings_;
  std::map<SlotKey, Slot> slots_;
  std::map<AdNetwork, MediationBanner> banners_;
  std::vector<AdCall> calls_;
  std::optional<AdCall> playing_;
  double playingEndsAt_ = 0;
  bool initialized_ = false;
  bool initializing_ = false;
  double initializedAt_ = 0;
  int storeReviewRequests_ = 0;
  std::vector<SharedText> shares_;
};

}  // namespace platform::ads
