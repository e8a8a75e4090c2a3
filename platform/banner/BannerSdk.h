// Stand-in for the banner-ad SDK: creates banner views, completes their loads in the frame loop
// after a set delay with a set fill rate (the engine's seeded random numbers), and lists the
// views on screen for the renderer. It reaches no network and says so in the log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/banner/BannerView.h"
#include "platform/core/Engine.h"

namespace platform::banner {

struct BannerSdkSettings {
  double loadSeconds = 1.0;  // unscaled seconds from a load to its outcome
  float fillRate = 0.9f;     // chance that a load ends with an ad
  float screenWidth = 732;   // density-independent pixels, landscape phone
  float screenHeight = 412;
};

class BannerSdk final : public EngineSystem {
 public:
  explicit BannerSdk(Engine& engine);

  void Configure(const BannerSdkSettings& settings) { settings_ = settings; }
  const BannerSdkSettings& settings() const { return settings_; }

  std::shared_ptr<BannerView> CreateView(const std::string& adUnitId, AdSize size,
                                         AdPosition position);
  // Views built and not destroyed, oldest first.
  std::vector<const BannerView*> views() const;
  std::vector<const BannerView*> visibleViews() const;
  // The visible view under a screen point, newest first; null when none. The window routes
  // taps through it.
  BannerView* ViewAt(float x, float y) const;
  int loadRequests() const { return loadRequests_; }

  void BeginFrame() override;

 private:
  friend class BannerView;
  double Now() const;
  void LoadStarted(BannerView& view);
  void Forget(const BannerView& view);

  Engine& engine_;
  BannerSdkSettings settings_;
  std::vector<std::weak_ptr<BannerView>> views_;
  int loadRequests_ = 0;
};

}  // namespace platform::banner
