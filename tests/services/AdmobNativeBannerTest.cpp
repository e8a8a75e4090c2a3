// Banner views: what each request builds, where a loaded view sits, the SDK's notifications,
// and the views held by the ad controller across scene loads.
#include "services/AdmobNativeBanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/banner/BannerSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/AdsManager.h"

using namespace platform;
using namespace platform::banner;

namespace {

// Cases run on a fixed 800 by 480 screen, so the expected rectangles are plain arithmetic. Loading
// takes engine time, so a case has to run the engine before it looks at a shown view.
class AdmobNativeBannerTest : public ::testing::Test {
 protected:
  // Declared ahead of the engine, so it is capturing before the engine is built and is destroyed
  // after it.
  CaptureLog log;
  Engine engine;
  BannerSdk& sdk = engine.system<BannerSdk>();

  void SetUp() override {
    BannerSdkSettings settings;
    // Must stay below the 0.1 seconds that LetLoadsFinish runs, or views would still be loading
    // when they are checked.
    settings.loadSeconds = 0.05;
    settings.fillRate = 1;
    settings.screenWidth = 800;
    settings.screenHeight = 480;
    sdk.Configure(settings);
  }

  // The fields are set inside the Build callback, so a start-up that reads isOnStart sees the
  // chosen value. The callback fills the local pointer, and the returned reference belongs to the
  // scene's object, not to the caller.
  AdmobNativeBanner& MakeBanner(
      AdmobNativeBanner::BannerSize type = AdmobNativeBanner::BANNER_320X50,
      AdPosition position = AdPosition::Top, bool onStart = false) {
    AdmobNativeBanner* banner = nullptr;
    engine.Build([&] {
      banner = &engine.activeScene().CreateObject("Banner").AddComponent<AdmobNativeBanner>();
      banner->Android_ID = "ca-app-pub-test/banner";
      banner->SelectBannerType = type;
      banner->BannerPosition = position;
      banner->isOnStart = onStart;
    });
    return *banner;
  }

  void LetLoadsFinish() { engine.RunFor(0.1); }
};

TEST_F(AdmobNativeBannerTest, ShownViewSitsAtItsPositionWithItsSize) {
  using B = AdmobNativeBanner;
  struct Case {
    B::BannerSize type;
    AdPosition position;
    AdSize sdkSize;
    ScreenRect rect;
  };
  // Horizontal centring gives (800 - 320) / 2 = 240, and the bottom edge gives 480 - 50 = 430. The
  // centred rectangle lands at (800 - 300) / 2 = 250 and (480 - 250) / 2 = 115.
  // LARGE_BANNER_320X100 is expected as a SmartBanner, which spans the full 800 width at height 50
  // rather than 320 by 100.
  const std::vector<Case> cases = {
      {B::BANNER_320X50, AdPosition::Top, AdSize::Banner, {240, 0, 320, 50}},
      {B::BANNER_320X50, AdPosition::BottomRight, AdSize::Banner, {480, 430, 320, 50}},
      {B::LARGE_BANNER_320X100, AdPosition::Bottom, AdSize::SmartBanner, {0, 430, 800, 50}},
      {B::MEDIUM_RECTANGLE_300X250,
       AdPosition::Center,
       AdSize::MediumRectangle,
       {250, 115, 300, 250}},
      {B::MEDIUM_RECTANGLE_300X250, AdPosition::TopLeft, AdSize::MediumRectangle, {0, 0, 300, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    AdmobNativeBanner& banner = MakeBanner(c.type, c.position);
    banner.ShowBanner();
    LetLoadsFinish();
    ASSERT_NE(banner.view(), nullptr);
    EXPECT_EQ(banner.view()->adUnitId(), "ca-app-pub-test/banner");
    EXPECT_EQ(banner.view()->size(), c.sdkSize);
    EXPECT_TRUE(banner.view()->visible());
    EXPECT_EQ(banner.view()->rect(), c.rect);
    banner.DestroyBanner();
  }
  EXPECT_TRUE(sdk.visibleViews().empty());
}

TEST_F(AdmobNativeBannerTest, HideAndDestroyWithoutAViewDoNothing) {
  AdmobNativeBanner& banner = MakeBanner();
  engine.Step();
  banner.HideBanner();
  banner.DestroyBanner();
  EXPECT_EQ(banner.view(), nullptr);
  EXPECT_TRUE(sdk.views().empty());
  EXPECT_EQ(sdk.loadRequests(), 0);
}

TEST_F(AdmobNativeBannerTest, ShowingAgainLoadsAFreshViewAndRetiresTheOldOne) {
  AdmobNativeBanner& banner = MakeBanner();
  banner.ShowBanner();
  LetLoadsFinish();
  const BannerView* first = banner.view();
  banner.HideBanner();
  EXPECT_FALSE(first->visible());

  banner.ShowBanner();
  // Counted before any time passes: the request goes out inside ShowBanner, and the hidden view is
  // not simply made visible again.
  EXPECT_EQ(sdk.loadRequests(), 2);
  // Compares addresses only; the first view has been retired, so its pointer must not be followed
  // from here on.
  EXPECT_NE(banner.view(), first);
  LetLoadsFinish();
  EXPECT_EQ(sdk.visibleViews(), std::vector<const BannerView*>{banner.view()});

  banner.ShowBanner();  // while the newest is on screen
  LetLoadsFinish();
  // Comparing the whole list also catches an older view left on screen beside the new one.
  EXPECT_EQ(sdk.visibleViews(), std::vector<const BannerView*>{banner.view()});
  banner.HideBanner();
  EXPECT_TRUE(sdk.visibleViews().empty());
  EXPECT_EQ(log.Count("HandleAdLoaded event received"), 3);
}

TEST_F(AdmobNativeBannerTest, StartShowsOnlyWhenAsked) {
  AdmobNativeBanner& quiet = MakeBanner(AdmobNativeBanner::BANNER_320X50, AdPosition::Top, false);
  AdmobNativeBanner& eager = MakeBanner(AdmobNativeBanner::BANNER_320X50, AdPosition::Top, true);
  LetLoadsFinish();
  EXPECT_EQ(quiet.view(), nullptr);
  ASSERT_NE(eager.view(), nullptr);
  EXPECT_TRUE(eager.view()->visible());
  EXPECT_EQ(sdk.loadRequests(), 1);
}

TEST_F(AdmobNativeBannerTest, NotificationsWriteTheirLogLines) {
  AdmobNativeBanner& banner = MakeBanner();
  banner.Android_ID = "";
  banner.ShowBanner();
  LetLoadsFinish();
  EXPECT_TRUE(
      log.Contains("HandleFailedToReceiveAd event received with message: Invalid ad unit id"));
  // A failed load still leaves the banner holding a view, one that is not visible.
  EXPECT_FALSE(banner.view()->visible());

  BannerSdkSettings settings = sdk.settings();
  settings.fillRate = 0;
  sdk.Configure(settings);
  banner.Android_ID = "ca-app-pub-test/banner";
  banner.ShowBanner();
  LetLoadsFinish();
  EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: No fill."));

  settings.fillRate = 1;
  sdk.Configure(settings);
  banner.ShowBanner();
  LetLoadsFinish();
  // A 320 by 50 banner at the top covers x 240 to 560 and y 0 to 50, so the point (400, 10) falls
  // on it.
  BannerView* view = sdk.ViewAt(400, 10);
  ASSERT_EQ(view, banner.view());
  view->Tap();
  view->ReturnFromAd();
  // Three shows but one loaded line, since the first two requests failed.
  EXPECT_EQ(log.Count("HandleAdLoaded event received"), 1);
  EXPECT_EQ(log.Count("HandleAdOpened event received"), 1);
  EXPECT_EQ(log.Count("HandleAdClosed event received"), 1);
}

TEST_F(AdmobNativeBannerTest, ControllerBannersStayUsableAfterSceneLoads) {
  engine.AddScene("Gameplay", [](Scene&) {});
  engine.Build([&] {
    GameObject& root = engine.activeScene().CreateObject("AdsManager");
    auto& ads = root.AddComponent<AdsManager>();
    ads.BigBanner =
        engine.activeScene().CreateObject("BigBanner", &root).AddComponent<AdmobNativeBanner>();
    ads.SmallBanner =
        engine.activeScene().CreateObject("SmallBanner", &root).AddComponent<AdmobNativeBanner>();
    ads.BigBanner->Android_ID = "big";
    ads.BigBanner->SelectBannerType = AdmobNativeBanner::MEDIUM_RECTANGLE_300X250;
    ads.SmallBanner->Android_ID = "small";
  });
  // The Gameplay scene builds nothing, so a controller found after these loads is the one made
  // above, carried across twice with its child banners.
  engine.LoadSceneNow(0);
  engine.LoadSceneNow(0);
  ASSERT_TRUE(AdsManager::Instance);
  ASSERT_TRUE(AdsManager::Instance->BigBanner && AdsManager::Instance->SmallBanner);

  AdsManager::Instance->BigBanner->ShowBanner();
  LetLoadsFinish();
  AdsManager::Instance->BigBanner->HideBanner();
  AdsManager::Instance->SmallBanner->ShowBanner();
  LetLoadsFinish();
  ASSERT_EQ(sdk.visibleViews().size(), 1u);
  EXPECT_EQ(sdk.visibleViews()[0]->adUnitId(), "small");
}

}  // namespace
