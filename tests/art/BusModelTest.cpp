/*
 * Measures the shared bus model against the size constants in namespace bus, and checks how its
 * wheels and door leaves are placed. Each test takes the model by reference from CityBus and only
 * reads it, so the tests can run in any order. Meshes are judged by their bounds or vertices, and
 * placements by their stored positions.
 */
#include "art/models/BusModel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/art/MeshChecks.h"

namespace {

using namespace art;

TEST(BusModelTest, EveryPartIsAValidMesh) {
  const BusModel& bus = CityBus();
  for (const auto& part : {bus.body, bus.sign, bus.headlamps, bus.brakeLights, bus.indicatorLeft,
                           bus.indicatorRight, bus.wheel, bus.twinWheel, bus.doorLeaf}) {
    ASSERT_TRUE(part);
    EXPECT_TRUE(arttest::IsValidMesh(*part));
  }
  EXPECT_EQ(&CityBus(), &bus);  // built once, shared by every bus
}

TEST(BusModelTest, BodyHasTheRealBusSize) {
  const Bounds body = BoundsOf(*CityBus().body);
  EXPECT_NEAR(body.size().z, bus::kLength, 0.1f);  // bumpers stand a little proud
  EXPECT_NEAR(body.max.y, bus::kHeight, 0.01f);
  // Width at shoulder height and below, where no mirror reaches.
  float halfWidth = 0;
  for (const auto& v : CityBus().body->vertices)
    if (v.position.y < 1.9f) halfWidth = std::max(halfWidth, std::fabs(v.position.x));
  // The half width is taken from x = 0 outwards on either side, so doubling it gives the full
  // width only for a body centred there.
  EXPECT_NEAR(2 * halfWidth, bus::kWidth, 0.1f);
  EXPECT_NEAR(BoundsOf(*CityBus().wheel).size().y, 2 * bus::kWheelRadius, 0.01f);
}

TEST(BusModelTest, WheelsSitOnTheAxlesAndDoorsOpenOutAndApart) {
  const BusModel& bus = CityBus();
  ASSERT_EQ(bus.wheels.size(), 4u);
  int steered = 0;
  for (const BusWheelPlace& w : bus.wheels) {
    EXPECT_NEAR(w.centre.y, bus::kWheelRadius, 1e-4f);
    EXPECT_NEAR(w.centre.z, w.steered ? bus::kFrontAxle : bus::kRearAxle, 1e-4f);
    EXPECT_EQ(w.twin, !w.steered);
    steered += w.steered;
  }
  EXPECT_EQ(steered, 2);
  for (const auto* door : {&bus.frontDoor, &bus.middleDoor}) {
    ASSERT_EQ(door->size(), 2u);
    const BusDoorLeafPlace& a = (*door)[0];
    const BusDoorLeafPlace& b = (*door)[1];
    EXPECT_GT(a.closed.x, bus::kWidth / 2);  // on the kerb side
    EXPECT_GT(a.open.x, a.closed.x);
    // Closed, the two leaves stand half a doorway apart; open, they must be more than a whole
    // doorway plus 0.5 m apart.
    EXPECT_NEAR(std::fabs(a.closed.z - b.closed.z), bus::kDoorWidth / 2, 1e-4f);
    EXPECT_GT(std::fabs(a.open.z - b.open.z), bus::kDoorWidth + 0.5f);
  }
}

}  // namespace
