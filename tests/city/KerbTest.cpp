// The city's kerbs are felt: the raised pavement that the town is drawn with is solid and drags
// at the wheels, the carriageway is not.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/BuildList.h"
#include "scenes/CityLayout.h"
#include "scenes/DataDir.h"

namespace {

TEST(CityKerbTest, KerbsStandWhereThePavementIsDrawn) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  platform::Engine engine;
  scenes::RegisterBuildList(engine);
  engine.LoadSceneNow(2);
  engine.Step();
  const scenes::CityLayout& city = scenes::SharedCityLayout(scenes::DefaultDataDir());
  const float street = city.streets.front();
  auto groundAt = [&](float x, float z) {
    platform::RaycastHit hit;
    EXPECT_TRUE(engine.system<platform::PhysicsWorld>().Raycast({x, 5, z}, {0, -1, 0}, hit));
    return hit;
  };
  const platform::RaycastHit road = groundAt(100, street + city.laneOffset());
  EXPECT_LT(road.point.y, 0.05f);
  EXPECT_FLOAT_EQ(road.collider->rollingDrag, 0);
  const platform::RaycastHit pavement = groundAt(100, street + city.kerbOffset() + 1);
  EXPECT_NEAR(pavement.point.y, 0.12f, 0.01f);
  EXPECT_GT(pavement.collider->rollingDrag, 0);
  platform::Log::SetTerminalLevel(platform::LogLevel::Info);
}

}  // namespace
