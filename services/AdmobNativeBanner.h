// One AdMob banner placed straight through the banner-ad SDK, with its own ad unit id, size and
// position. The ad controller holds the big, small and smart banners for every scene.
#pragma once

#include <memory>
#include <string>

#include "platform/banner/BannerView.h"
#include "platform/core/Component.h"

class AdmobNativeBanner : public platform::Component {
 public:
  enum BannerSize { BANNER_320X50 = 0, LARGE_BANNER_320X100 = 1, MEDIUM_RECTANGLE_300X250 = 2 };

  bool isOnStart = false;
  std::string Android_ID;
  std::string IOS_ID;  // read only by an iOS build
  BannerSize SelectBannerType = BANNER_320X50;
  platform::banner::AdPosition BannerPosition = platform::banner::AdPosition::Top;

  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const platform::banner::AdFailedToLoadArgs& args);
  void HandleOnAdOpened();
  void HandleOnAdClosed();

  void Start() override;

  // The view of the last request, for the renderer and tests; null before the first.
  const platform::banner::BannerView* view() const { return bannerView.get(); }

 private:
  std::shared_ptr<platform::banner::BannerView> bannerView;
};
