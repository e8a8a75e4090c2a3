// Bus stops and passengers: the parking count, calls to the open door, boarding, stop checks,
// retirement and the terminal.
#include <gtest/gtest.h>

#include "BusFixture.h"
#include "bus/BusStopTrigger.h"
#include "bus/NaveMeshLineRendererPath.h"
#include "bus/PassengerAI.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/LineRenderer.h"
#include "play/UiController.h"

using namespace platform;

namespace bustest {
namespace {

constexpr Vec3 kAway{0, 0, -100};
constexpr Vec3 kStopAt{0, 0, 0};

class BusStopTest : public BusFixture {
 protected:
  BusStopTrigger* stop = nullptr;
  std::vector<PassengerAI*> waiting;

  PassengerAI& Passenger(Vec3 at) {
    auto& obj = Make("Passenger");
    obj.SetTag("Passenger");
    obj.transform().SetPosition(at);
    obj.AddComponent<Animator>();
    obj.AddComponent<NavMeshAgent>();
    auto& volume = obj.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {0.6f, 1.8f, 0.6f};
    volume.center = {0, 0.9f, 0};
    return obj.AddComponent<PassengerAI>();
  }

  // One stop at the origin with `passengers` waiting on the pavement beside it.
  void BuildStop(int passengers, bool terminal = false) {
    BuildLevel([&] {
      auto& zone = Zone("Stop", kStopAt);
      stop = &zone.AddComponent<BusStopTrigger>();
      stop->isBusTerminal = terminal;
      for (int i = 0; i < passengers; ++i) {
        waiting.push_back(&Passenger({8, 0, static_cast<float>(i)}));
        stop->Passengers.push_back(waiting.back());
      }
    });
    PlaceBus(kAway);
  }

  float Fill() const { return level->ParkingBar->fillAmount(); }
  bool BarShown() const { return level->ParkingBar->gameObject().activeSelf(); }

  // Seconds of standing in the zone until the stop has arrived, or -1 within `limit`.
  double SecondsToArrive(double limit = 5) {
    const double start = engine.time().time;
    while (!stop->isBusArrived && engine.time().time - start < limit) engine.Step();
    return stop->isBusArrived ? engine.time().time - start : -1;
  }

  // Puts the bus into the boarding passenger's trigger.
  void Board(PassengerAI& p) {
    PlaceBus(p.transform().position());
    PlaceBus(kAway);
  }
};

TEST_F(BusStopTest, ParkingCountFillsTheBarInAboutTwoSecondsAndResetsOnLeaving) {
  BuildStop(1);
  bus->transform().SetPosition(kStopAt);
  const double seconds = SecondsToArrive();
  EXPECT_TRUE(BarShown());
  EXPECT_NEAR(seconds, 2.0, 0.15);  // grows as ticks × t² / 2
  EXPECT_FLOAT_EQ(Fill(), 1.0f);

  PlaceBus(kAway);
  EXPECT_FALSE(stop->isBusArrived);
  EXPECT_FALSE(BarShown());
  PlaceBus(kStopAt, 30);  // half a second in again: a fresh count
  EXPECT_GT(Fill(), 0.0f);
  EXPECT_LT(Fill(), 0.2f);
}

TEST_F(BusStopTest, DrivingThroughDoesNotArrive) {
  BuildStop(1);
  PlaceBus(kStopAt, 60);
  const float inside = Fill();
  EXPECT_GT(inside, 0.1f);
  EXPECT_FALSE(stop->isBusArrived);
  PlaceBus(kAway, 120);
  EXPECT_FALSE(stop->isBusArrived);
  EXPECT_FALSE(BarShown());
}

// Rolling through at walking pace fills nothing: the bar grows only while the bus stands.
TEST_F(BusStopTest, ParkingBarGrowsOnlyWhileTheBusStands) {
  BuildLevel([&] { stop = &Zone("Stop", kStopAt).AddComponent<BusStopTrigger>(); }, true);
  body->useGravity = false;  // no street here: the bus glides where it is pushed
  PlaceBus({0, 0, -14});
  body->SetVelocity({0, 0, 3 / 3.6f});
  engine.RunFor(6);
  EXPECT_TRUE(BarShown());
  EXPECT_FLOAT_EQ(Fill(), 0);
  body->SetVelocity({});
  EXPECT_GT(SecondsToArrive(), 0);
}

// Holding the pedal to the terminal ends nothing: it completes only once every stop before it
// has been served in turn, and meanwhile the screen says where to go.
TEST_F(BusStopTest, TerminalCompletesOnlyAfterTheStopsBeforeItWereServedInOrder) {
  BusStopTrigger *first = nullptr, *second = nullptr;
  UiController* hud = nullptr;
  BuildLevel([&] {
    first = &Zone("BusStop1", kStopAt).AddComponent<BusStopTrigger>();
    second = &Zone("BusStop2", {0, 0, 40}).AddComponent<BusStopTrigger>();
    auto& terminal = Zone("BusStop3", {0, 0, 80}).AddComponent<BusStopTrigger>();
    terminal.isBusTerminal = true;
    second->previousStop = first;
    terminal.previousStop = second;
    hud = &Make("Hud").AddComponent<UiController>();
    hud->WarningTxt = &Make("Warning").AddComponent<ui::Label>();
  });
  auto serve = [&](BusStopTrigger& s, Vec3 at) {
    stop = &s;
    PlaceBus(at);
    ASSERT_GT(SecondsToArrive(), 0);
    if (!hub->DoorOpened) hub->Doors();
    engine.RunFrames(3);
    PlaceBus(kAway);
  };
  PlaceBus({0, 0, 80}, 30);
  EXPECT_FALSE(GameManager::GameOver);
  EXPECT_EQ(hud->WarningTxt->text, "Not this stop yet: drive to Bus Stop 1 first");

  PlaceBus(kAway);
  PlaceBus({0, 0, 40});  // out of turn: standing here serves nothing
  engine.RunFor(3);
  if (!hub->DoorOpened) hub->Doors();
  engine.RunFrames(3);
  EXPECT_FALSE(second->served());
  PlaceBus(kAway);

  serve(*first, kStopAt);
  EXPECT_TRUE(first->served());
  PlaceBus({0, 0, 80}, 30);
  EXPECT_FALSE(GameManager::GameOver);
  EXPECT_EQ(hud->WarningTxt->text, "Not this stop yet: drive to Bus Stop 2 first");

  PlaceBus(kAway);
  serve(*second, {0, 0, 40});
  PlaceBus({0, 0, 80}, 30);
  EXPECT_TRUE(GameManager::GameOver);
  EXPECT_EQ(log.Count("Level Complete"), 1);
}

// Passengers who boarded by touch leave their stop with nobody to serve; it retires, and the
// route must not wait on it for ever.
TEST_F(BusStopTest, ARetiredStopCountsAsServed) {
  BusStopTrigger* second = nullptr;
  BuildStop(1);
  engine.Build([&] {
    second = &Zone("BusStop2", {0, 0, 40}).AddComponent<BusStopTrigger>();
    second->previousStop = stop;
  });
  PlaceBus(kStopAt);
  waiting[0]->gameObject().SetActive(false);  // boarded and vanished before the bar filled
  PlaceBus(kAway);
  EXPECT_FALSE(stop->gameObject().activeSelf());
  EXPECT_TRUE(stop->served());
  EXPECT_TRUE(second->inTurn());
}

// A stop that retires out of turn still leaves the earlier stop to be served first.
TEST_F(BusStopTest, AStopRetiredOutOfTurnDoesNotExcuseTheOneBeforeIt) {
  BusStopTrigger *first = nullptr, *third = nullptr;
  BuildStop(1);
  engine.Build([&] {
    first = &Zone("BusStop1", {0, 0, -40}).AddComponent<BusStopTrigger>();
    third = &Zone("BusStop3", {0, 0, 40}).AddComponent<BusStopTrigger>();
    stop->previousStop = first;
    third->previousStop = stop;
  });
  PlaceBus(kStopAt);
  waiting[0]->gameObject().SetActive(false);
  PlaceBus(kAway);
  EXPECT_TRUE(stop->served());
  EXPECT_FALSE(third->inTurn());
}

TEST_F(BusStopTest, ArrivedStopCallsPassengersOnlyWithDoorsOpen) {
  BuildStop(2);
  PlaceBus(kStopAt);
  ASSERT_GT(SecondsToArrive(), 0);
  engine.RunFrames(10);
  for (auto* p : waiting) EXPECT_FLOAT_EQ(p->gameObject().GetComponent<NavMeshAgent>()->speed, 0);

  hub->Doors();
  engine.RunFrames(3);  // the next report calls, the next tick walks
  for (auto* p : waiting) {
    EXPECT_FLOAT_EQ(p->gameObject().GetComponent<NavMeshAgent>()->speed, p->wSpeed);
    EXPECT_FLOAT_EQ(p->gameObject().GetComponent<Animator>()->GetFloat("speed"), 1);
  }
  EXPECT_EQ(hub->busStop.get(), stop);
}

TEST_F(BusStopTest, BoardingRegistersCountsAndRides) {
  BuildStop(1);
  PassengerAI& p = *waiting[0];
  Board(p);
  EXPECT_TRUE(p.onBus);
  EXPECT_EQ(hub->TotalPassenger, 1);
  EXPECT_EQ(level->PassengersText->text, "1");
  ASSERT_EQ(hub->PassengerRegistry.size(), 1u);
  EXPECT_EQ(hub->PassengerRegistry[0].get(), &p.gameObject());
  EXPECT_EQ(p.gameObject().parent(), door);  // rides with the bus

  Board(p);  // already aboard: no second count
  EXPECT_EQ(hub->TotalPassenger, 1);
}

// A passenger leaves the count at its stop check numbered destinationStop + 1, and only then.
TEST_F(BusStopTest, PassengerLeavesTheCountAtItsOwnStopCheck) {
  for (int destination : {1, 2, 3}) {
    SCOPED_TRACE(destination);
    Engine e;
    PassengerAI* p = nullptr;
    RCC_Modifier* m = nullptr;
    e.Build([&] {
      m = &e.activeScene().CreateObject("Bus").AddComponent<RCC_Modifier>();
      p = &e.activeScene().CreateObject("P").AddComponent<PassengerAI>();
    });
    p->destinationStop = destination;
    p->onBus = true;
    m->PassengerRegistry.push_back(p->gameObject());
    m->TotalPassenger = 1;
    std::vector<int> counts;
    for (int check = 0; check < 5; ++check) {
      m->CheckPassengerDestination();
      counts.push_back(m->TotalPassenger);
    }
    std::vector<int> expected(5, 0);
    for (int i = 0; i < destination; ++i) expected[static_cast<std::size_t>(i)] = 1;
    EXPECT_EQ(counts, expected);
  }
}

TEST_F(BusStopTest, ReactivationDrawsANewRideButKeepsTheRegisterAndTheSeat) {
  BuildStop(1);
  PassengerAI& p = *waiting[0];
  EXPECT_GE(p.destinationStop, 1);
  EXPECT_LE(p.destinationStop, 3);
  EXPECT_EQ(p.busDoor.get(), door);
  Board(p);
  hub->CheckPassengerDestination();
  p.gameObject().SetActive(false);
  p.gameObject().SetActive(true);
  EXPECT_FALSE(p.onBus);
  EXPECT_EQ(p.StopCount, 0);
  EXPECT_EQ(hub->PassengerRegistry.size(), 1u);
  EXPECT_EQ(p.gameObject().parent(), door);
}

TEST_F(BusStopTest, EnteringWithOpenDoorsCountsAStopForEveryRiderClosedCountsNothing) {
  BuildStop(0);
  PassengerAI* riders[2];
  engine.Build([&] {
    for (auto*& r : riders) r = &Passenger({-30, 0, 0});
  });
  for (auto* r : riders) Board(*r);
  ASSERT_EQ(hub->TotalPassenger, 2);

  PlaceBus(kStopAt);
  hub->Doors();  // opened inside: too late for this stop
  engine.RunFrames(5);
  EXPECT_EQ(riders[0]->StopCount, 0);
  PlaceBus(kAway);
  PlaceBus(kStopAt);
  EXPECT_EQ(riders[0]->StopCount, 1);
  EXPECT_EQ(riders[1]->StopCount, 1);
}

TEST_F(BusStopTest, StopRetiresWhenTheBusLeavesAfterAPassengerWasSwitchedOff) {
  BuildStop(2);
  PlaceBus(kStopAt);
  PlaceBus(kAway);
  EXPECT_TRUE(stop->gameObject().activeSelf());  // everyone still waiting

  PlaceBus(kStopAt);
  waiting[1]->gameObject().SetActive(false);  // vanished into the bus
  PlaceBus(kAway);
  EXPECT_FALSE(stop->gameObject().activeSelf());
  PlaceBus(kStopAt);
  EXPECT_FALSE(BarShown());  // a retired stop no longer counts
}

TEST_F(BusStopTest, TerminalCompletesTheLevelOnceAndCountsNoParking) {
  BuildStop(0, true);
  PlaceBus(kStopAt, 30);
  EXPECT_TRUE(GameManager::GameOver);
  EXPECT_FALSE(vehicle->engineRunning);
  EXPECT_EQ(log.Count("Level Complete"), 1);
  EXPECT_FALSE(BarShown());
  PlaceBus(kAway);
  PlaceBus(kStopAt);
  EXPECT_EQ(log.Count("Level Complete"), 1);
}

TEST_F(BusStopTest, FirstStopPointsTheGuidanceLineAtItselfAndNextPointMovesItOn) {
  NaveMeshLineRendererPath* line = nullptr;
  GameObject* next = nullptr;
  BuildLevel([&] {
    auto& guide = Make("Guide");
    guide.AddComponent<NavMeshAgent>();
    guide.AddComponent<LineRenderer>();
    line = &guide.AddComponent<NaveMeshLineRendererPath>();
    hub->PathObject = &guide;
    auto& zone = Zone("Stop", kStopAt);
    stop = &zone.AddComponent<BusStopTrigger>();
    stop->isRegisterFirstStop = true;
    next = &Make("Stop2");
    next->SetActive(false);
    stop->NextPoint = next;
  });
  engine.Step();
  EXPECT_EQ(line->StopPoint.get(), &stop->gameObject());
  EXPECT_TRUE(log.Contains("Destination Object : Stop"));
  stop->ResetDestination();
  EXPECT_EQ(line->StopPoint.get(), next);
  EXPECT_TRUE(next->activeSelf());
  stop->NextPoint = nullptr;
  stop->ResetDestination();
  EXPECT_EQ(line->StopPoint.get(), next);
}

}  // namespace
}  // namespace bustest
