// The bus hub: doors, the fuel and passenger read-outs, and the stop check over the register.
#include <gtest/gtest.h>

#include "BusFixture.h"
#include "bus/PassengerAI.h"

using namespace platform;

namespace bustest {
namespace {

// Checks the hub's doors, its two read-outs and its walk over the passenger register. The door
// test builds a small engine of its own for each case, while the others use the shared level and
// read the level's labels or the log.
class BusHubTest : public BusFixture {};

TEST_F(BusHubTest, DoorsFollowTheAnimationParameter) {
  struct Case {
    bool animatorOpen, doorOpened;  // authored start values
    int presses;
    bool expected;
  };
  // Each press inverts the animator's parameter, not the DoorOpened field. In the last case the
  // field starts true and the parameter false, so one press gives true.
  for (const Case& c : {Case{false, false, 1, true}, Case{false, false, 2, false},
                        Case{true, false, 1, false}, Case{false, true, 1, true}}) {
    Engine e;
    RCC_Modifier* m = nullptr;
    e.Build([&] {
      auto& obj = e.activeScene().CreateObject("Bus");
      obj.AddComponent<Animator>().SetBool("DoorOpen", c.animatorOpen);
      m = &obj.AddComponent<RCC_Modifier>();
      m->DoorOpened = c.doorOpened;
    });
    for (int i = 0; i < c.presses; ++i) m->Doors();
    EXPECT_EQ(m->DoorOpened, c.expected) << c.animatorOpen << c.doorOpened << c.presses;
    EXPECT_EQ(m->_busAnimator->GetBool("DoorOpen"), c.expected);
  }
}

TEST_F(BusHubTest, FuelReadOutRoundsToWholeUnits) {
  BuildLevel();
  // Rounding goes to the nearest unit: 99.6 reads 100, while 0.4 reads 0 although some fuel is
  // left.
  for (auto [fuel, text] : {std::pair{99.6f, "100"}, std::pair{0.4f, "0"}, std::pair{0.0f, "0"}}) {
    vehicle->fuelTank = fuel;
    hub->Fuel();
    EXPECT_EQ(level->fuelText->text, text) << fuel;
  }
  hub->TotalPassenger = 7;
  hub->Passengers();
  EXPECT_EQ(level->PassengersText->text, "7");
}

TEST_F(BusHubTest, StopCheckEndsAtTheFirstPassengerNotOnBoard) {
  PassengerAI *riding = nullptr, *waiting = nullptr, *later = nullptr;
  BuildLevel([&] {
    for (auto** p : {&riding, &waiting, &later}) *p = &Make("P").AddComponent<PassengerAI>();
  });
  riding->onBus = later->onBus = true;
  hub->PassengerRegistry = {waiting->gameObject()};
  hub->CheckPassengerDestination();
  EXPECT_EQ(log.Count("Bus Stop Checked "), 0);

  // The order matters: the rider in front is checked, the walk ends at the waiting passenger, and
  // the third is not reached although it is on board.
  hub->PassengerRegistry = {riding->gameObject(), waiting->gameObject(), later->gameObject()};
  hub->CheckPassengerDestination();
  EXPECT_EQ(log.Count("Bus Stop Checked "), 1);
  EXPECT_EQ(riding->StopCount, 1);
  EXPECT_EQ(later->StopCount, 0);  // passed over behind the one still waiting

  engine.Destroy(riding->gameObject());
  hub->CheckPassengerDestination();  // a gone entry ends the walk too
  EXPECT_EQ(log.Count("Bus Stop Checked "), 1);
}

}  // namespace
}  // namespace bustest
