/*
 * Holds the state of one banner and raises its events. LoadAd leaves the wait to the SDK, which
 * calls FinishLoad when the time is up; success sets loaded_, and Tap and ReturnFromAd then form
 * an open and close pair. Flags are changed before an event is raised, so a handler sees the new
 * state and may call back into the view.
 */
#include "platform/banner/BannerView.h"

#include "platform/banner/BannerSdk.h"

namespace platform::banner {

BannerView::BannerView(BannerSdk& sdk, std::string adUnitId, AdSize size, AdPosition position)
    : sdk_(sdk), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest& /*request*/) {
  if (destroyed_) return;
  loading_ = true;
  sdk_.LoadStarted(*this);
}

void BannerView::Hide() {
  hidden_ = true;
}

void BannerView::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loading_ = false;
  sdk_.Forget(*this);
}

void BannerView::FinishLoad(bool filled) {
  loading_ = false;
  // Checked ahead of the fill result, so an empty id fails even when the draw succeeded. A failure
  // leaves loaded_ alone: an ad from an earlier load stays.
  if (adUnitId_.empty()) {
    OnAdFailedToLoad.Raise({"Invalid ad unit id: the ad unit id is empty."});
    return;
  }
  if (!filled) {
    OnAdFailedToLoad.Raise({"No fill."});
    return;
  }
  loaded_ = true;
  OnAdLoaded.Raise();
}

ScreenRect BannerView::rect() const {
  const BannerSdkSettings& s = sdk_.settings();
  float w = 320, h = 50;
  if (size_ == AdSize::MediumRectangle) {
    w = 300;
    h = 250;
  } else if (size_ == AdSize::SmartBanner) {
    // The SDK's smart banner spans the screen; its height follows the screen's height.
    w = s.screenWidth;
    h = s.screenHeight <= 400 ? 32 : s.screenHeight <= 720 ? 50 : 90;
  }
  // With the default 732 by 412 screen, a 320 by 50 banner at Bottom gets x = (732 - 320) / 2 =
  // 206 and y = 412 - 50 = 362.
  const float left = 0, centreX = (s.screenWidth - w) / 2, right = s.screenWidth - w;
  const float top = 0, centreY = (s.screenHeight - h) / 2, bottom = s.screenHeight - h;
  switch (position_) {
    case AdPosition::Top:
      return {centreX, top, w, h};
    case AdPosition::Bottom:
      return {centreX, bottom, w, h};
    case AdPosition::TopLeft:
      return {left, top, w, h};
    case AdPosition::TopRight:
      return {right, top, w, h};
    case AdPosition::BottomLeft:
      return {left, bottom, w, h};
    case AdPosition::BottomRight:
      return {right, bottom, w, h};
    case AdPosition::Center:
      return {centreX, centreY, w, h};
  }
  return {centreX, top, w, h};
}

void BannerView::Tap() {
  // opened_ swallows further taps until ReturnFromAd clears it.
  if (!visible() || opened_) return;
  opened_ = true;
  OnAdOpening.Raise();
}

void BannerView::ReturnFromAd() {
  if (!opened_) return;
  opened_ = false;
  OnAdClosed.Raise();
}

}  // namespace platform::banner
