// Traffic on a straight lane: keeping distance, waiting at a junction's stop line, stopping
// behind the bus, and giving up a standoff instead of blocking the bus's road for good.
#include <gtest/gtest.h>

#include "bus/RCC_Modifier.h"
#include "city/TrafficCar.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using platform::Vec3;

class TrafficCarTest : public ::testing::Test {
 protected:
  TrafficCarTest() { platform::Log::SetTerminalLevel(platform::LogLevel::Warning); }

  // A long loop: up the lane at x = 0 and back at x = 20.
  TrafficCar& Car(const std::string& name, int at, float speed = 8) {
    platform::GameObject& car = engine.activeScene().CreateObject(name);
    car.SetTag("TrafficCar");
    car.AddComponent<platform::Rigidbody>().isKinematic = true;
    car.AddComponent<platform::BoxCollider>().size = {1.9f, 1.5f, 4.5f};
    auto& driver = car.AddComponent<TrafficCar>();
    driver.lane = {{0, 0, 0}, {0, 0, 40}, {0, 0, 100}, {0, 0, 200}, {20, 0, 200}, {20, 0, 0}};
    driver.junctionAt = {false, false, junctionAt100, false, false, false};
    driver.cruiseSpeed = speed;
    driver.PlaceAt(at);
    return driver;
  }

  // The bus as traffic sees it: its hub's position.
  platform::GameObject& Bus(Vec3 at) {
    platform::GameObject& bus = engine.activeScene().CreateObject("Bus");
    bus.SetTag("Player");
    bus.transform().SetPosition(at);
    bus.AddComponent<RCC_Modifier>();
    return bus;
  }

  float Z(const TrafficCar& car) const { return car.transform().position().z; }

  platform::CaptureLog log;
  platform::Engine engine;
  bool junctionAt100 = false;
};

TEST_F(TrafficCarTest, KeepsItsDistanceBehindAStandingCar) {
  TrafficCar* behind = nullptr;
  engine.Build([&] {
    behind = &Car("Behind", 0);
    Car("Ahead", 1, 0);  // stands 40 m up the lane
  });
  engine.RunFor(15);
  const float gap = 40 - Z(*behind) - 2 * behind->halfLength;
  EXPECT_GE(gap, behind->keepDistance - 0.5f);
  EXPECT_LE(gap, behind->keepDistance + 1);
  EXPECT_FLOAT_EQ(behind->speed(), 0);
}

TEST_F(TrafficCarTest, WaitsAtAStopLineThenDrivesOn) {
  junctionAt100 = true;
  TrafficCar* car = nullptr;
  engine.Build([&] { car = &Car("Car", 0, 10); });
  engine.RunFor(12);  // 100 m at 10 m/s, with the slowing down
  double stood = 0;
  for (int i = 0; i < 600 && Z(*car) < 100.5f; ++i) {
    engine.Step();
    if (car->speed() == 0 && Z(*car) > 95) stood += 1.0 / 60;
  }
  EXPECT_NEAR(stood, car->junctionWait, 0.1);
  engine.RunFor(3);
  EXPECT_GT(Z(*car), 110);
}

TEST_F(TrafficCarTest, StopsBehindTheBusAndGivesUpAStandoffForGood) {
  TrafficCar* car = nullptr;
  engine.Build([&] {
    Bus({0, 0, 60});
    car = &Car("Car", 0, 8);
  });
  engine.RunFor(10);
  EXPECT_FLOAT_EQ(car->speed(), 0);
  const float gap = 60 - 6 - car->halfLength - Z(*car);
  EXPECT_GE(gap, car->keepDistance - 0.5f);
  EXPECT_LE(gap, car->keepDistance + 1);
  EXPECT_TRUE(car->held());
  engine.RunFor(car->giveUpAfter);
  // Gone to the far side of its loop, away from the bus, and driving again.
  const Vec3 at = car->transform().position();
  EXPECT_GT(std::hypot(at.x, at.z - 60), 60);
  EXPECT_FALSE(car->held());
}

}  // namespace
