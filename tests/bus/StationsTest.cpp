// Fuel stations and wash points: parking, paying, the gradual refill, the timed wash and the
// wash point's retirement.
#include <gtest/gtest.h>

#include "BusFixture.h"
#include "bus/AutoRotate.h"
#include "bus/FuelStation.h"
#include "bus/NaveMeshLineRendererPath.h"
#include "bus/WashPoint.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/LineRenderer.h"

using namespace platform;

namespace bustest {
namespace {

// Moves a bus in and out of a service zone at the origin and checks what parking time, coins, fuel
// and washing do as a result. Both fixtures create their zone inside BuildLevel and then leave the
// bus 100 units away, so a test starts with an entry it makes itself. For fuel the order is enter,
// stand until the offer shows, pay, refill. A wash either starts free on entry or follows the same
// park and pay path. Leaving ends the service, so the jumps between kAway and kIn matter as much
// as the waiting.
constexpr Vec3 kAway{0, 0, -100};
constexpr Vec3 kIn{0, 0, 0};

class FuelStationTest : public BusFixture {
 protected:
  FuelStation* station = nullptr;

  void SetUp() override {
    BuildLevel([&] { station = &Zone("FuelStation", kIn).AddComponent<FuelStation>(); });
    vehicle->useFuelConsumption = false;  // isolates the station's own rate
    PlaceBus(kAway);
  }
  // The 2.5 s outlast the parking count, so on return the fuel offer is showing and the station
  // can be paid.
  void Park() {
    PlaceBus(kIn);
    engine.RunFor(2.5);
  }
};

TEST_F(FuelStationTest, ParkingShowsTheFuelOfferAndRecordsTheStation) {
  PlaceBus(kIn);
  EXPECT_EQ(hub->fuelStation.get(), &station->gameObject());
  // Entering the zone has already recorded the station. Clearing the field shows that the stay
  // records it again, not just the entry.
  hub->fuelStation = nullptr;
  engine.RunFor(2.5);
  EXPECT_TRUE(station->isBusArrived);
  EXPECT_TRUE(level->FuelBuyScreen->activeSelf());
  EXPECT_EQ(hub->fuelStation.get(), &station->gameObject());
  EXPECT_TRUE(log.Contains("ParkBus"));
}

TEST_F(FuelStationTest, CountRunsOnlyWhileTheBusStands) {
  body->isKinematic = false;
  body->useGravity = false;
  engine.RunFrames(2);  // released: the body is dynamic from the next tick
  bus->transform().SetPosition({0, 0, -3});
  for (int frame = 0; frame < 180; ++frame) {
    // Set afresh before every step, so that nothing can slow the bus to a standstill and let the
    // count begin.
    body->SetVelocity({0, 0, 0.5f});  // creeping through at 1.8 km/h
    engine.Step();
  }
  EXPECT_FALSE(log.Contains("ParkBus"));
  EXPECT_FALSE(level->ParkingBar->gameObject().activeSelf());
  body->SetVelocity({});
  engine.RunFor(0.5);
  EXPECT_TRUE(log.Contains("ParkBus"));
  EXPECT_TRUE(level->ParkingBar->gameObject().activeSelf());
}

TEST_F(FuelStationTest, PayingChargesOnlyWhenTheBalanceCovers) {
  struct Case {
    int coins;
    bool paid;
    int left;
  };
  // The charge is 250, so the cases are the exact price, one coin short and more than enough. A
  // refusal takes no coins, leaves the offer open and adds the video screen.
  for (const Case& c : {Case{250, true, 0}, Case{249, false, 249}, Case{1000, true, 750}}) {
    SCOPED_TRACE(c.coins);
    SetCoins(c.coins);
    // The cases share one station and one pair of screens. Without this reset the paid 250 case
    // would leave isPlayer true, and the 249 case would fail for that reason alone.
    station->isPlayer = false;
    level->FuelBuyScreen->SetActive(true);
    level->WatchVideoScreen->SetActive(false);
    station->PayServiceCharges();
    EXPECT_EQ(station->isPlayer, c.paid);
    EXPECT_EQ(Coins(), c.left);
    EXPECT_EQ(level->FuelBuyScreen->activeSelf(), !c.paid);
    EXPECT_EQ(level->WatchVideoScreen->activeSelf(), !c.paid);
  }
}

TEST_F(FuelStationTest, OfferPaidTheMomentItShowsDoesNotComeBack) {
  SetCoins(1000);
  PlaceBus(kIn);
  // Stepping one frame at a time catches the first frame with the offer up, which a fixed wait
  // would overshoot. The limit of 300 frames ends the loop if it never shows, and the assertion
  // below then reports it.
  for (int frame = 0; frame < 300 && !level->FuelBuyScreen->activeSelf(); ++frame) engine.Step();
  ASSERT_TRUE(level->FuelBuyScreen->activeSelf());
  station->PayServiceCharges();
  engine.RunFor(1);
  EXPECT_FALSE(level->FuelBuyScreen->activeSelf());
  EXPECT_EQ(Coins(), 750);
}

TEST_F(FuelStationTest, RefillAddsRefillSpeedPerSecondUpToCapacity) {
  vehicle->fuelTank = 0;
  Park();
  SetCoins(250);
  station->PayServiceCharges();
  engine.RunFor(50);
  EXPECT_NEAR(vehicle->fuelTank, 50, 0.1);
  EXPECT_TRUE(station->isPlayer);
  // The first 50 s gave 50 units, one a second, so another 50 s fill the tank; the extra 0.1 s
  // leaves room for the last tick.
  engine.RunFor(50.1);
  EXPECT_GE(vehicle->fuelTank, 100);
  // The last tick may carry the tank past 100, but by less than one tick's worth: 1 * 0.02 = 0.02
  // units, plus a little for float rounding.
  EXPECT_LT(vehicle->fuelTank, 100 + station->refillSpeed * 0.02f + 1e-4f);
  EXPECT_FALSE(station->isPlayer);  // the refill is over
}

// Boarded passengers standing in the zone, and a second collider of the bus, each report a
// stay; the tank still fills at refillSpeed, once a tick, by the bus alone.
TEST_F(FuelStationTest, RefillAdvancesOncePerTickByTheBusAlone) {
  engine.Build([&] {
    auto& extra = bus->AddComponent<BoxCollider>();
    extra.size = {2.4f, 0.5f, 11};
    extra.center = {0, 0.6f, 0};
    // If every report added fuel, two bus colliders and three riders would fill about five times
    // as fast, near 50 units in 10 s instead of 10.
    for (int i = 0; i < 3; ++i) {
      auto& rider = Make("Passenger" + std::to_string(i));
      rider.transform().SetPosition({0.5f * static_cast<float>(i), 0, 2});
      auto& volume = rider.AddComponent<BoxCollider>();
      volume.isTrigger = true;
      volume.size = {0.6f, 1.8f, 0.6f};
    }
  });
  vehicle->fuelTank = 0;
  Park();
  SetCoins(250);
  station->PayServiceCharges();
  engine.RunFor(10);
  EXPECT_NEAR(vehicle->fuelTank, 10 * station->refillSpeed, 0.1);
}

TEST_F(FuelStationTest, LeavingKeepsTheFuelReachedAndComingBackMeansParkingAndPayingAgain) {
  vehicle->fuelTank = 10;
  Park();
  // Enough for two payments. After the first, 250 coins remain, so the second visit adds no fuel
  // because nobody paid, not because the purse is empty.
  SetCoins(500);
  station->PayServiceCharges();
  engine.RunFor(5);
  PlaceBus(kAway);
  const float reached = vehicle->fuelTank;
  EXPECT_NEAR(reached, 15, 0.2);
  EXPECT_FALSE(station->isPlayer);
  EXPECT_FALSE(level->ParkingBar->gameObject().activeSelf());
  PlaceBus(kIn);
  engine.RunFor(5);
  EXPECT_FLOAT_EQ(vehicle->fuelTank, reached);
}

// Builds a wash zone with its spray, rig, brush and terminal point all switched off, so that
// finding one on later proves that the wash point did it. The tests read line->StopPoint to see
// where the guidance leads.
class WashPointTest : public BusFixture {
 protected:
  WashPoint* wash = nullptr;
  NaveMeshLineRendererPath* line = nullptr;
  GameObject* terminal = nullptr;
  GameObject* spray = nullptr;
  Animator* rig = nullptr;
  AutoRotate* brush = nullptr;

  void SetUp() override {
    BuildLevel([&] {
      auto& guide = Make("Guide");
      guide.AddComponent<NavMeshAgent>();
      guide.AddComponent<LineRenderer>();
      line = &guide.AddComponent<NaveMeshLineRendererPath>();
      hub->PathObject = &guide;
      auto& zone = Zone("WashPoint", kIn);
      wash = &zone.AddComponent<WashPoint>();
      terminal = &Make("Terminal");
      terminal->SetActive(false);
      wash->TerminalPoint = terminal;
      spray = &Make("Spray", &zone);
      spray->SetActive(false);
      wash->WaterSpray = spray;
      rig = &Make("Rig", &zone).AddComponent<Animator>();
      rig->SetEnabled(false);
      wash->washAnim = rig;
      brush = &Make("Brush", &zone).AddComponent<AutoRotate>();
      brush->SetEnabled(false);
      wash->brushes.push_back(brush);
    });
    PlaceBus(kAway);
  }
  bool Effects() const { return spray->activeSelf() && rig->enabled() && brush->enabled(); }
  // Not the opposite of Effects(): when only some of the three are on, both return false, so a
  // half started or half stopped wash fails whichever one a test expects.
  bool NoEffects() const { return !spray->activeSelf() && !rig->enabled() && !brush->enabled(); }
};

TEST_F(WashPointTest, FirstAffordableVisitWashesFreeThenRetiresToTheTerminalPoint) {
  SetCoins(150);
  EXPECT_EQ(WashPoint::instance.get(), wash);
  PlaceBus(kIn);
  EXPECT_TRUE(Effects());
  engine.RunFor(4.8);
  EXPECT_TRUE(wash->isPlayer);
  engine.RunFor(0.3);  // 5 s of physics time in the zone
  EXPECT_FALSE(wash->isPlayer);
  EXPECT_TRUE(NoEffects());
  EXPECT_EQ(Coins(), 150);
  engine.RunFor(0.6);
  EXPECT_FALSE(wash->gameObject().activeSelf());
  EXPECT_TRUE(terminal->activeSelf());
  EXPECT_EQ(line->StopPoint.get(), terminal);
}

TEST_F(WashPointTest, FirstVisitWithoutCoinsCountsNothingUntilTheBusHasLeftOnce) {
  SetCoins(149);
  // An arbitrary fill that acts as a marker: if the parking count ran during the 3 s stay, the bar
  // would no longer read 0.3.
  level->ParkingBar->SetFillAmount(0.3f);
  PlaceBus(kIn);
  engine.RunFor(3);
  EXPECT_TRUE(level->ParkingBar->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(level->ParkingBar->fillAmount(), 0.3f);
  EXPECT_FALSE(level->WashServiceScreen->activeSelf());
  EXPECT_FALSE(wash->isPlayer);

  // Leaving once ends the special first visit; from the next entry the wash point counts parking
  // time and shows its paid offer.
  PlaceBus(kAway);
  PlaceBus(kIn);
  engine.RunFor(2.5);
  EXPECT_TRUE(level->WashServiceScreen->activeSelf());
  wash->PayServiceCharges();
  EXPECT_TRUE(level->WatchVideoScreen->activeSelf());
  EXPECT_FALSE(wash->isPlayer);

  // The price is 150, so 400 leaves 250, while the 149 coins held before fell one short.
  SetCoins(400);
  wash->PayServiceCharges();
  EXPECT_EQ(Coins(), 250);
  EXPECT_FALSE(level->WashServiceScreen->activeSelf());
  engine.RunFor(0.1);
  EXPECT_TRUE(Effects());
}

TEST_F(WashPointTest, LeavingDuringAWashStopsItAndResetsItsProgress) {
  SetCoins(1000);
  PlaceBus(kIn);
  engine.RunFor(3);
  EXPECT_GT(wash->washProgress, 2.5f);
  PlaceBus(kAway);
  EXPECT_TRUE(NoEffects());
  EXPECT_FLOAT_EQ(wash->washProgress, 0);
  EXPECT_FALSE(wash->isPlayer);
  EXPECT_TRUE(wash->gameObject().activeSelf());
}

TEST_F(WashPointTest, DrivingOffRightAfterTheWashStillRetiresThePoint) {
  SetCoins(1000);
  PlaceBus(kIn);
  engine.RunFor(5.05);
  // Makes sure the 5 s wash is over before the bus leaves. Otherwise this would be an interrupted
  // wash, which resets and does not retire the point.
  ASSERT_FALSE(wash->isPlayer);
  PlaceBus(kAway);  // within the 0.5 s before the retirement
  engine.RunFor(0.6);
  EXPECT_FALSE(wash->gameObject().activeSelf());
  EXPECT_EQ(line->StopPoint.get(), terminal);
}

TEST_F(WashPointTest, WashAlertPointsTheGuidanceHere) {
  wash->WashAlert();
  EXPECT_EQ(line->StopPoint.get(), &wash->gameObject());
}

}  // namespace
}  // namespace bustest
