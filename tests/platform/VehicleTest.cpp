// The vehicle controller drives like a heavy city bus on a flat street, and keeps the fuel
// rule and the controls that the game relies on.
#include "platform/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/BrakeButton.h"
#include "platform/vehicle/VehicleControls.h"

using namespace platform;

namespace {

class VehicleTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* bus = nullptr;
  VehicleController* vc = nullptr;

  void SetUp() override {
    GameObject& road = engine.activeScene().CreateObject("Road");
    bus = &engine.activeScene().CreateObject("Bus");
    engine.Build([&] {
      road.AddComponent<MeshCollider>().AddQuad(-500, -500, 500, 500);
      auto& rb = bus->AddComponent<Rigidbody>();
      rb.mass = 12000;
      rb.centerOfMass = {0, 0.7f, 0};
      auto& body = bus->AddComponent<BoxCollider>();
      body.size = {2.5f, 2.6f, 11.5f};
      body.center = {0, 1.9f, 0};
      vc = &bus->AddComponent<VehicleController>();
    });
    Settle();
  }
  void Settle() { engine.RunFor(2); }
  void Drive(float throttle, float brake = 0, float steer = 0) {
    VehicleInput in;
    in.throttle = throttle;
    in.brake = brake;
    in.steer = steer;
    vc->SetInput(in);
  }
  // Seconds of driving until the condition holds, or -1 within the limit.
  template <class F>
  double Until(F done, double limit) {
    double start = engine.time().time;
    while (engine.time().time - start < limit) {
      engine.Step();
      if (done()) return engine.time().time - start;
    }
    return -1;
  }
  Vec3 Pos() const { return bus->transform().position(); }
  float Tilt() const {
    return std::acos(std::clamp(bus->transform().up().y, -1.0f, 1.0f)) * kRadToDeg;
  }
};

TEST_F(VehicleTest, StandsStillWithoutDriftOrJitter) {
  Vec3 start = Pos();
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 600; ++i) {
    engine.Step();
    lowest = std::min(lowest, Pos().y);
    highest = std::max(highest, Pos().y);
    ASSERT_LT(vc->speed(), 0.05f);
  }
  EXPECT_LT(Distance(Pos(), start), 0.005f);
  EXPECT_LT(highest - lowest, 0.002f);
  EXPECT_LT(Tilt(), 0.5f);
  EXPECT_GT(Pos().y, -0.3f);  // on its wheels, not sunk into the road
}

TEST_F(VehicleTest, AcceleratesTo50WithinSensibleTimeAndReaches80) {
  Drive(1);
  double to50 = Until([&] { return vc->speed() >= 50; }, 30);
  EXPECT_GT(to50, 5);  // a heavy bus, not a sports car
  EXPECT_LT(to50, 20);
  EXPECT_GT(vc->currentGear(), 1);  // the gearbox shifted up on the way
  EXPECT_GT(Until([&] { return vc->speed() >= 80; }, 40), 0);
  EXPECT_LT(Tilt(), 2);
  EXPECT_LT(std::fabs(Pos().x), 0.5f);  // went straight
}

// Keys are all or nothing: the pedal presses in over about 0.3 s and lets go at once.
TEST_F(VehicleTest, KeyPedalsPressInOverAThirdOfASecondAndLetGoAtOnce) {
  auto& keys = engine.system<VehicleControls>().state;
  for (auto [key, pedal] : {std::pair{&VehicleInputState::keyUp, &VehicleInput::throttle},
                            std::pair{&VehicleInputState::keyDown, &VehicleInput::brake}}) {
    keys.*key = true;
    engine.RunFor(0.1);
    EXPECT_GT(vc->input().*pedal, 0.2f);
    EXPECT_LT(vc->input().*pedal, 0.5f);
    engine.RunFor(0.25);
    EXPECT_FLOAT_EQ(vc->input().*pedal, 1);
    keys.*key = false;
    engine.RunFor(0.03);
    EXPECT_FLOAT_EQ(vc->input().*pedal, 0);
    engine.RunFor(3);
  }
}

// Off the pedals in gear the engine holds the bus back; it no longer coasts for hundreds of
// metres. Without the engine it only rolls.
TEST_F(VehicleTest, ReleasedPedalsBrakeWithTheEngine) {
  auto& keys = engine.system<VehicleControls>().state;
  auto coastFrom50 = [&] {
    keys.keyUp = true;
    Until([&] { return vc->speed() >= 50; }, 30);
    keys.keyUp = false;
    engine.RunFor(5);
    return vc->speed();
  };
  const float inGear = coastFrom50();
  EXPECT_LT(inGear, 40);
  EXPECT_GT(inGear, 20);  // a hold, not a brake
  Drive(1);
  Until([&] { return vc->speed() >= 50; }, 30);
  vc->StopEngine();
  Drive(0);
  engine.RunFor(5);
  EXPECT_GT(vc->speed(), 45);
}

// A raised pavement 12 cm high, its paving dragging at each wheel, across the street ahead.
class KerbTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    engine.Build([&] {
      GameObject& slab = engine.activeScene().CreateObject("Pavement");
      slab.transform().SetPosition({0, 0.06f, 60});
      auto& box = slab.AddComponent<BoxCollider>();
      box.size = {40, 0.12f, 40};
      box.rollingDrag = 7000;
      GameObject& shelter = engine.activeScene().CreateObject("Shelter");
      shelter.transform().SetPosition({0, 1.4f, 62});
      shelter.AddComponent<BoxCollider>().size = {6, 2.6f, 1.5f};
    });
  }
  // Metres rolled, pedals released, from 30 km/h at z.
  float CoastFrom30(float z) {
    bus->transform().SetPosition({-10, 0, z});
    Drive(1);
    Until([&] { return vc->speed() >= 30; }, 20);
    Drive(0);
    const Vec3 from = Pos();
    Until([&] { return vc->speed() < 0.5f; }, 60);
    return Distance(Pos(), from);
  }
};

TEST_F(KerbTest, DrivingOnThePavementIsFelt) {
  const float onRoad = CoastFrom30(-200);
  const float road = Pos().y;
  const float ontoPavement = CoastFrom30(22);  // at 30 km/h as it meets the kerb
  EXPECT_GT(onRoad, 2 * ontoPavement);
  EXPECT_GT(Pos().y - road, 0.1f);  // up on the paving
}

// Wedged against a shelter with the pedal down, the driver holds the brake: reverse engages
// and the bus backs off the pavement onto the street.
TEST_F(KerbTest, ABusWedgedAgainstAShelterReversesOut) {
  auto& keys = engine.system<VehicleControls>().state;
  keys.keyUp = true;
  engine.RunFor(12);
  EXPECT_LT(vc->speed(), 1);
  const float wedged = Pos().z;
  EXPECT_GT(wedged, 45);  // up on the pavement, against the shelter
  keys.keyUp = false;
  keys.keyDown = true;
  engine.RunFor(10);
  EXPECT_EQ(vc->currentGear(), -1);
  EXPECT_LT(Pos().z, 38);  // all of the bus back on the street
}

TEST_F(VehicleTest, BrakesToAStopAndHolds) {
  Drive(1);
  ASSERT_GT(Until([&] { return vc->speed() >= 50; }, 30), 0);
  Drive(0, 1);
  double toStop = Until([&] { return vc->speed() < 0.5f; }, 20);
  EXPECT_GT(toStop, 1);
  EXPECT_LT(toStop, 6);
  engine.RunFor(1);
  Vec3 stopped = Pos();
  engine.RunFor(3);  // the foot stays on the brake: held, not reversing
  EXPECT_EQ(vc->currentGear(), 0);
  Drive(0);
  engine.RunFor(3);
  EXPECT_LT(Distance(Pos(), stopped), 0.01f);
  EXPECT_LT(vc->speed(), 0.05f);
}

TEST_F(VehicleTest, TurnsRightWithoutTipping) {
  Drive(1);
  ASSERT_GT(Until([&] { return vc->speed() >= 40; }, 30), 0);
  auto heading = [&] {
    Vec3 f = bus->transform().forward();
    return std::atan2(f.x, f.z) * kRadToDeg;  // clockwise seen from above
  };
  float worstTilt = 0, turned = 0, last = heading();
  Drive(0.3f, 0, 1);
  for (int i = 0; i < 600; ++i) {
    engine.Step();
    worstTilt = std::max(worstTilt, Tilt());
    float now = heading();
    turned += std::remainder(now - last, 360.0f);
    last = now;
  }
  EXPECT_LT(worstTilt, 8);
  EXPECT_GT(vc->speed(), 10);
  EXPECT_GT(turned, 180);  // well round the corner, and to the right
}

TEST_F(VehicleTest, BrakePressedAtAStandReversesAndSpeedStaysPositive) {
  Drive(0, 1);
  engine.RunFor(3);
  EXPECT_EQ(vc->currentGear(), -1);
  EXPECT_LT(Pos().z, -1);  // rolled backwards
  EXPECT_GT(vc->speed(), 1);
  EXPECT_LE(vc->speed(), vc->maxReverseSpeed + 1);
  Drive(1);
  EXPECT_GT(Until([&] { return vc->currentGear() == 0; }, 5), 0);
}

TEST_F(VehicleTest, BrakeHeldByTheGameStandsTheBusStillWithoutReversing) {
  GameObject& pedal = engine.activeScene().CreateObject("Brake");
  BrakeButton* brake = nullptr;
  engine.Build([&] {
    pedal.AddComponent<ui::Button>();
    brake = &pedal.AddComponent<BrakeButton>();
  });
  struct Forcer : Component {
    Handle<BrakeButton> brake;
    void LateUpdate() override {
      if (brake) brake->pressing = true;  // as the level controller does once a level is over
    }
  };
  engine.Build(
      [&] { engine.activeScene().CreateObject("Level").AddComponent<Forcer>().brake = brake; });
  Vec3 start = Pos();
  engine.RunFor(4);
  EXPECT_GE(vc->currentGear(), 0);
  EXPECT_LT(Distance(Pos(), start), 0.05f);
  EXPECT_TRUE(vc->input().handbrake);
  EXPECT_EQ(vc->input().brake, 0);
}

TEST_F(VehicleTest, FrozenBusHoldsAndDrivesAgainWhenReleased) {
  Drive(1);
  ASSERT_GT(Until([&] { return vc->speed() >= 60; }, 30), 0);
  vc->Freeze();
  engine.RunFrames(3);
  EXPECT_EQ(vc->currentGear(), 0);  // standing: back in first, ready to pull away
  Vec3 held = Pos();
  engine.RunFor(2);
  EXPECT_EQ(Pos(), held);
  EXPECT_EQ(vc->speed(), 0);
  vc->Release();
  engine.RunFor(3);
  EXPECT_GT(vc->speed(), 5);
}

TEST_F(VehicleTest, PlacedAtAStartPoseItStaysThereFacingItsWay) {
  bus->transform().SetPosition({50, 0, 50});
  bus->transform().SetRotation(Quat::Euler(0, 90, 0));  // facing +X
  engine.RunFor(2);
  EXPECT_LT(Distance(Pos(), {50, Pos().y, 50}), 0.01f);
  EXPECT_LT(Tilt(), 0.5f);
  Drive(1);
  engine.RunFor(3);
  EXPECT_GT(Pos().x, 55);
  EXPECT_NEAR(Pos().z, 50, 0.5f);
}

TEST_F(VehicleTest, FuelDrainsByEngineRevolutionsEachTickAndStopsAtEmpty) {
  int notices = 0;
  vc->onFuelConsumed.push_back([&] { ++notices; });
  vc->fuelTank = 1;
  float before = vc->fuelTank;
  engine.RunFrames(6);  // 5 ticks at idle
  EXPECT_EQ(notices, 5);
  EXPECT_NEAR(before - vc->fuelTank, 5 * vc->minEngineRPM / 10000 * 0.02f, 1e-5);

  vc->fuelTank = 0.001f;
  engine.RunFrames(3);
  EXPECT_EQ(vc->fuelTank, 0);  // clamped, so an empty tank reads exactly 0
  Drive(1);
  engine.RunFor(2);
  EXPECT_LT(vc->speed(), 0.1f);  // no drive without fuel
}

TEST_F(VehicleTest, StoppedEngineBurnsNothingAndDoesNotPull) {
  vc->StopEngine();
  EXPECT_FALSE(vc->engineRunning);
  float before = vc->fuelTank;
  Drive(1);
  engine.RunFor(2);
  EXPECT_EQ(vc->fuelTank, before);
  EXPECT_LT(vc->speed(), 0.1f);
  vc->fuelTankCapacity = 50;
  vc->fuelTank = 70;  // a refill overshoot is clamped by the next consumption step
  engine.RunFrames(2);
  EXPECT_EQ(vc->fuelTank, 50);
}

TEST_F(VehicleTest, PlayerControlsFollowTheChosenSchemeAndTheBrakeButton) {
  auto& controls = engine.system<VehicleControls>();
  controls.state.gasPressed = true;
  controls.state.steeringWheel = 0.5f;
  controls.state.rightPressed = true;
  controls.state.tilt = -0.3f;
  struct Case {
    int stored;
    float steer;
  } cases[] = {{0, 0.5f}, {1, 1}, {2, -0.5f}, {7, 0.5f}};
  for (const Case& c : cases) {
    controls.SetScheme(c.stored);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(vc->input().steer, c.steer) << "stored scheme " << c.stored;
    EXPECT_GT(vc->input().throttle, 0);
  }

  GameObject& pedal = engine.activeScene().CreateObject("Brake");
  engine.Build([&] {
    pedal.AddComponent<ui::Button>();
    pedal.AddComponent<BrakeButton>();
  });
  pedal.GetComponent<ui::Button>()->Press();
  engine.RunFor(0.4);  // pressed in
  EXPECT_TRUE(pedal.GetComponent<BrakeButton>()->pressing);
  EXPECT_EQ(vc->input().brake, 1);
  pedal.GetComponent<ui::Button>()->Release();
  engine.RunFrames(3);
  EXPECT_EQ(vc->input().brake, 0);
}

TEST_F(VehicleTest, LookupsFindTheBusFromItsPartsAndTheScene) {
  GameObject& door = engine.activeScene().CreateObject("Door");
  door.SetParent(bus);
  BoxCollider* part = nullptr;
  engine.Build([&] { part = &door.AddComponent<BoxCollider>(); });
  engine.RunFrames(2);
  EXPECT_EQ(VehicleController::Of(*part), vc);
  EXPECT_EQ(VehicleController::Of(door), vc);
  EXPECT_EQ(VehicleController::FirstInScene(engine), vc);
  EXPECT_EQ(VehicleController::activePlayerVehicle.get(), vc);
}

}  // namespace

// Whatever feeds the bus (a recording, a gamepad, touch, the autopilot), its demands are held
// to their ranges: a throttle of 1e39 once reached the physics as +inf.
TEST_F(VehicleTest, DemandsOutOfRangeAreHeldToTheirRanges) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    VehicleInput given;
    VehicleInput held;
  } cases[] = {
      {{inf, 0, 0, false}, {1, 0, 0, false}},
      {{-inf, inf, -inf, true}, {0, 1, -1, true}},
      {{nan, nan, nan, false}, {0, 0, 0, false}},
      {{0.5f, 0.25f, 3, false}, {0.5f, 0.25f, 1, false}},
  };
  for (const Case& c : cases) {
    vc->SetInput(c.given);
    engine.RunFor(0.05);
    EXPECT_EQ(vc->input().throttle, c.held.throttle);
    EXPECT_EQ(vc->input().brake, c.held.brake);
    EXPECT_EQ(vc->input().steer, c.held.steer);
    EXPECT_EQ(vc->input().handbrake, c.held.handbrake);
  }
  EXPECT_TRUE(std::isfinite(Pos().x) && std::isfinite(Pos().z));
}
