// Stand-in for one banner view of the banner-ad SDK: built from an ad unit id, a size and a
// position; loads an ad through the SDK, and while loaded and not hidden it keeps a screen
// rectangle of its size at its position for the renderer to draw.
#pragma once

#include <string>

#include "platform/ads/Notification.h"

namespace platform::banner {

class BannerSdk;

enum class AdSize { Banner, SmartBanner, MediumRectangle };
// The SDK's position values 0 to 6.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// An ad request with nothing added to it.
struct AdRequest {};

struct AdFailedToLoadArgs {
  std::string message;
};

struct ScreenRect {
  float x = 0;  // density-independent pixels from the screen's left edge
  float y = 0;  // from the top edge
  float width = 0;
  float height = 0;
  bool operator==(const ScreenRect&) const = default;
};

class BannerView {
 public:
  BannerView(BannerSdk& sdk, std::string adUnitId, AdSize size, AdPosition position);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

  void LoadAd(const AdRequest& request);
  void Hide();
  // Takes the view off screen for good; later calls do nothing.
  void Destroy();

  bool loading() const { return loading_; }
  bool loaded() const { return loaded_; }
  bool hidden() const { return hidden_; }
  bool destroyed() const { return destroyed_; }
  bool visible() const { return loaded_ && !hidden_ && !destroyed_; }
  // Where the view sits on screen; meaningful while visible.
  ScreenRect rect() const;

  // The player taps the banner (opening) and later comes back to the game (closed).
  void Tap();
  void ReturnFromAd();

  Notification<> OnAdLoaded;
  Notification<const AdFailedToLoadArgs&> OnAdFailedToLoad;
  Notification<> OnAdOpening;
  Notification<> OnAdClosed;

 private:
  friend class BannerSdk;
  void FinishLoad(bool filled);

  BannerSdk& sdk_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  double loadDoneAt_ = 0;
  bool loading_ = false;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  bool opened_ = false;
};

}  // namespace platform::banner
