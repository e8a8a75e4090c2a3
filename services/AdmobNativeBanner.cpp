/*
 * Wraps one SDK banner view at a time. A request replaces the previous view with a new one built
 * from the component's fields, subscribes the logging handlers and starts loading; hiding and
 * destroying then act on that latest view.
 */
#include "services/AdmobNativeBanner.h"

#include "platform/banner/BannerSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using platform::Log;
using platform::banner::AdSize;

namespace {

AdSize SdkSize(AdmobNativeBanner::BannerSize type) {
  switch (type) {
    case AdmobNativeBanner::BANNER_320X50:
      return AdSize::Banner;
    case AdmobNativeBanner::LARGE_BANNER_320X100:
      // The large type has always asked for the SDK's smart banner; scenes are laid out so.
      return AdSize::SmartBanner;
    case AdmobNativeBanner::MEDIUM_RECTANGLE_300X250:
      return AdSize::MediumRectangle;
  }
  // Reached only by a value outside the enumerators, such as a bad number cast to the enum; it
  // gets the standard banner. Leaving out a default case lets compilers warn when a new enumerator
  // is not handled.
  return AdSize::Banner;
}

}  // namespace

void AdmobNativeBanner::Start() {
  if (isOnStart) RequestBanner();
}

void AdmobNativeBanner::RequestBanner() {
  // Only the newest view can be hidden or destroyed, so an older one must not stay on screen.
  if (bannerView) bannerView->Destroy();
  auto& sdk = engine().system<platform::banner::BannerSdk>();
  bannerView = sdk.CreateView(Android_ID, SdkSize(SelectBannerType), BannerPosition);
  // The handlers are attached before LoadAd, so an event raised during loading cannot be missed.
  bannerView->OnAdLoaded.Subscribe([this] { HandleOnAdLoaded(); });
  bannerView->OnAdFailedToLoad.Subscribe(
      [this](const platform::banner::AdFailedToLoadArgs& args) { HandleOnAdFailedToLoad(args); });
  bannerView->OnAdOpening.Subscribe([this] { HandleOnAdOpened(); });
  bannerView->OnAdClosed.Subscribe([this] { HandleOnAdClosed(); });
  bannerView->LoadAd(platform::banner::AdRequest{});
}

void AdmobNativeBanner::ShowBanner() {
  // Showing is a new request, not the return of a hidden view: after HideBanner the old view is
  // destroyed and another ad is loaded.
  RequestBanner();
}

void AdmobNativeBanner::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void AdmobNativeBanner::DestroyBanner() {
  // The pointer stays set, so view() keeps returning the destroyed view until the next request
  // replaces it. Before the first request this does nothing.
  if (bannerView) bannerView->Destroy();
}

void AdmobNativeBanner::HandleOnAdLoaded() {
  Log::Info("HandleAdLoaded event received");
}

void AdmobNativeBanner::HandleOnAdFailedToLoad(const platform::banner::AdFailedToLoadArgs& args) {
  // A failed load leaves only this log line; there is no retry until the next request.
  Log::Info("HandleFailedToReceiveAd event received with message: " + args.message);
}

void AdmobNativeBanner::HandleOnAdOpened() {
  Log::Info("HandleAdOpened event received");
}

void AdmobNativeBanner::HandleOnAdClosed() {
  Log::Info("HandleAdClosed event received");
}
