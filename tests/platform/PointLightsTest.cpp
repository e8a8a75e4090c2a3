// How lit a spot is by the lights near it: full under one, fading to nothing at the reach,
// found whichever square of the ground a light and the spot fall in.
#include "platform/render/PointLights.h"

#include <gtest/gtest.h>

namespace {

using platform::PointLights;
using platform::Vec3;

TEST(PointLightsTest, LightFadesWithTheDistanceAlongTheGround) {
  constexpr float r = PointLights::kReach;
  const struct {
    Vec3 light, spot;
    float least, most;
  } cases[] = {
      {{0, 7, 0}, {0, 1, 0}, 1, 1},               // right under it, whatever the height
      {{0, 7, 0}, {r * 0.5f, 0, 0}, 0.5f, 0.6f},  // half way out
      {{0, 7, 0}, {r + 0.1f, 0, 0}, 0, 0},        // out of reach
      {{17.9f, 7, 0}, {18.1f, 0, 0}, 0.99f, 1},   // on either side of a square's edge
      {{-0.1f, 7, -0.1f}, {0.1f, 0, 0.1f}, 0.99f, 1},
      {{-30, 7, 40}, {-30 + r * 0.72f, 0, 40 + r * 0.72f}, 0, 0},  // diagonal, just beyond
  };
  for (const auto& c : cases) {
    PointLights lights;
    lights.SetPoints({c.light, {500, 7, 500}});
    const float light = lights.LightAt(c.spot);
    EXPECT_GE(light, c.least) << c.spot.x << ", " << c.spot.z;
    EXPECT_LE(light, c.most) << c.spot.x << ", " << c.spot.z;
  }
}

TEST(PointLightsTest, NeighbouringLightsAddUpToFullAtMost) {
  PointLights lights;
  lights.SetPoints({{-3, 7, 0}, {3, 7, 0}});
  const float one = [] {
    PointLights single;
    single.SetPoints({{-3, 7, 0}});
    return single.LightAt({0, 0, 0});
  }();
  EXPECT_NEAR(lights.LightAt({0, 0, 0}), std::min(2 * one, 1.0f), 1e-5f);
  lights.AddPoint({0, 7, 0});
  EXPECT_EQ(lights.LightAt({0, 0, 0}), 1);
}

}  // namespace
