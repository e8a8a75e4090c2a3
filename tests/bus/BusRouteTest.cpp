// The whole route, driven with control inputs only: park at the first stop, open the doors,
// the passengers walk over the navigation surface and board, later stops count them off, and
// the terminal completes the level and pays for those still on board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RouteLevel.h"
#include "platform/core/Log.h"
#include "state/GameConfiguration.h"

using namespace platform;

namespace bustest {
namespace {

class BusRouteTest : public ::testing::Test {
 protected:
  CaptureLog log;
  Engine engine;
  RouteLevel route;

  void SetUp() override {
    Log::SetTerminalLevel(LogLevel::Warning);
    GameConfiguration::SetIntegerKeyValue(GameConfiguration::CoinsKey, 500);
    route.Build(engine, 3);
    route.hub->PathObject->SetActive(true);  // the level controller's Init shows it
    engine.RunFor(1);                        // the bus settles on its wheels
  }

  float Z() const { return route.bus->transform().position().z; }
  float Speed() const { return route.vehicle->speed(); }

  // A driver's feet and hands: hold the lane, ease up to the mark, stop on it, handbrake on.
  // Returns false when the bus does not stand at the mark within `limit` seconds.
  bool DriveTo(float targetZ, double limit = 60) {
    const double end = engine.time().time + limit;
    while (engine.time().time < end) {
      const float dz = targetZ - Z();
      VehicleInput in;
      const Vec3 at = route.bus->transform().position();
      const Vec3 ahead = route.bus->transform().forward();
      in.steer = std::clamp(-(0.15f * at.x + 1.5f * ahead.x), -1.0f, 1.0f);
      const float wanted = std::clamp(dz * 1.6f, 0.0f, 40.0f);  // km/h
      if (dz < 0.5f) {
        in.handbrake = Speed() < 0.5f;
        in.brake = in.handbrake ? 0 : 1;
      } else if (Speed() < wanted) {
        in.throttle = std::clamp((wanted - Speed()) / 8, 0.15f, 1.0f);
      } else if (Speed() > wanted + 1) {
        in.brake = std::clamp((Speed() - wanted) / 8, 0.1f, 1.0f);
      }
      route.vehicle->SetInput(in);
      engine.Step();
      if (std::fabs(dz) < 1.5f && Speed() < 0.3f) {
        VehicleInput hold;
        hold.handbrake = true;  // a held foot brake at a stand would engage reverse
        route.vehicle->SetInput(hold);
        return true;
      }
    }
    return false;
  }

  // Stands at stop `i` with the doors open until it is served.
  bool Serve(std::size_t i) {
    if (!route.hub->DoorOpened) route.hub->Doors();
    return Within(4, [&] { return route.stops[i]->served(); });
  }

  template <class F>
  bool Within(double seconds, F done) {
    const double end = engine.time().time + seconds;
    while (!done() && engine.time().time < end) engine.Step();
    return done();
  }
};

TEST_F(BusRouteTest, BoardAtTheFirstStopCountOffLaterAndPayAtTheTerminal) {
  auto& stops = route.stops;
  EXPECT_EQ(route.guide->StopPoint.get(), &stops[0]->gameObject());

  ASSERT_TRUE(DriveTo(60)) << "bus at z " << Z();
  ASSERT_TRUE(Within(4, [&] { return stops[0]->isBusArrived; }));
  for (auto* p : route.passengers) EXPECT_FALSE(p->onBus);

  route.hub->Doors();
  ASSERT_TRUE(Within(10, [&] { return route.hub->TotalPassenger == 3; }))
      << route.hub->TotalPassenger << " aboard";
  EXPECT_EQ(route.level->PassengersText->text, "3");
  const Vec3 door = route.hub->doors[0]->transform().position();
  for (auto* p : route.passengers) {
    EXPECT_TRUE(p->onBus);
    // Walked from the pavement, 7 m away, to the door.
    EXPECT_LT(Distance(p->transform().position(), door), 1.0f);
    EXPECT_FALSE(p->gameObject().activeSelf());  // vanished into the bus
  }
  // Fixed rides, so the count-off does not hang on the seed: the 2nd, 3rd and 4th check.
  for (int i = 0; i < 3; ++i)
    route.passengers[static_cast<std::size_t>(i)]->destinationStop = i + 1;

  ASSERT_TRUE(DriveTo(140));
  EXPECT_FALSE(stops[0]->gameObject().activeSelf());  // retired once the bus left
  EXPECT_EQ(route.guide->StopPoint.get(), &stops[1]->gameObject());
  EXPECT_EQ(route.hub->TotalPassenger, 3);  // first check after boarding: nobody leaves
  ASSERT_TRUE(Serve(1));
  ASSERT_TRUE(DriveTo(220));
  ASSERT_TRUE(Serve(2));
  EXPECT_EQ(route.hub->TotalPassenger, 2);
  EXPECT_EQ(route.level->PassengersText->text, "2");

  const int coins = GameConfiguration::GetIntegerKeyValue(GameConfiguration::CoinsKey);
  ASSERT_TRUE(DriveTo(300));
  EXPECT_TRUE(GameManager::GameOver);
  EXPECT_EQ(log.Count("Level Complete"), 1);
  EXPECT_EQ(route.hub->TotalPassenger, 1);
  EXPECT_LT(route.vehicle->fuelTank, 100);  // the engine burnt some on the way
  EXPECT_EQ(route.level->fuelText->text, std::to_string(std::lround(route.vehicle->fuelTank)));
  EXPECT_EQ(GameConfiguration::GetIntegerKeyValue(GameConfiguration::CoinsKey), coins + 100);
}

// Holding the accelerator to the terminal, past every stop with the doors shut, ends nothing.
TEST_F(BusRouteTest, DrivingStraightToTheTerminalDoesNotCompleteTheLevel) {
  ASSERT_TRUE(DriveTo(300));
  engine.RunFor(3);
  EXPECT_FALSE(GameManager::GameOver);
  EXPECT_EQ(log.Count("Level Complete"), 0);
  EXPECT_EQ(route.guide->StopPoint.get(), &route.stops[0]->gameObject());  // still the first
}

}  // namespace
}  // namespace bustest
