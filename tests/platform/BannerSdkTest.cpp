// The banner SDK stand-in: loads finish in unscaled time, destroyed views leave the screen.
#include "platform/banner/BannerSdk.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::banner;

namespace {

TEST(BannerSdk, LoadsFinishWhilePausedAndDestroyedViewsLeaveTheScreen) {
  Engine engine;
  BannerSdk& sdk = engine.system<BannerSdk>();
  sdk.Configure({0.3, 1, 732, 412});
  engine.time().timeScale = 0;  // the pause screen shows the big banner
  auto view = sdk.CreateView("unit", AdSize::Banner, AdPosition::Bottom);
  int loaded = 0;
  view->OnAdLoaded.Subscribe([&] { ++loaded; });
  view->LoadAd({});
  engine.RunFor(0.25);
  EXPECT_FALSE(view->visible());
  engine.RunFor(0.1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(sdk.ViewAt(366, 400), view.get());
  EXPECT_EQ(sdk.ViewAt(366, 10), nullptr);

  view->Destroy();
  view->LoadAd({});
  engine.RunFor(0.5);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(sdk.views().empty());
  EXPECT_EQ(sdk.ViewAt(366, 400), nullptr);
}

}  // namespace
