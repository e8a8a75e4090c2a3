/*
 * Dresses a physical bus with its visible parts and steps the engine to see them follow its state.
 * A test changes an input, such as the vehicle's controls, the animator's DoorOpen flag, the
 * paint's texture or the list of puddles, lets time pass, and then reads the part's component, its
 * transform or the shared paint material. The fixture builds a new engine and bus for each test,
 * so dirt or open doors do not carry over.
 */
#include <gtest/gtest.h>

#include "art/animation/BusDirt.h"
#include "art/animation/BusLights.h"
#include "art/animation/DoorSlide.h"
#include "art/animation/WheelSpin.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/BusDressing.h"

namespace {

using platform::GameObject;

class BusLooksTest : public ::testing::Test {
 protected:
  BusLooksTest() {
    // Keeps ordinary information messages out of the test output.
    platform::Log::SetTerminalLevel(platform::LogLevel::Warning);
    engine.Build([&] {
      auto& scene = engine.activeScene();
      auto& ground = scene.CreateObject("Ground");
      // The slab is 1 m thick and centred at -0.5, so its top lies at y = 0. The bus starts half a
      // metre above that and has to settle when the engine runs.
      ground.transform().SetPosition({0, -0.5f, 0});
      ground.AddComponent<platform::BoxCollider>().size = {400, 1, 400};
      bus = &scene.CreateObject("Bus");
      bus->transform().SetPosition({0, 0.5f, 0});
      bus->AddComponent<platform::Rigidbody>().mass = 12000;
      auto& shell = bus->AddComponent<platform::BoxCollider>();
      shell.size = {2.5f, 2.8f, 11.5f};
      // Centred at 1.9 with a height of 2.8, the shell spans 0.5 to 3.3 m above the bus's origin,
      // which leaves a gap beneath the body.
      shell.center = {0, 1.9f, 0};
      animator = &bus->AddComponent<platform::Animator>();
      vehicle = &bus->AddComponent<platform::VehicleController>();
      body = platform::MakeMaterial("bus_body", platform::MakeTexture("bus_clean"));
      looks = &scenes::DressBus(scene, *bus, body);
    });
  }

  // Dereferences without a check, so it is meant for names known to exist; the test of the named
  // parts uses FindChild itself in order to report a missing one.
  GameObject& Child(const std::string& name) { return *looks->FindChild(name); }

  platform::Engine engine;
  GameObject* bus = nullptr;
  GameObject* looks = nullptr;
  platform::Animator* animator = nullptr;
  platform::VehicleController* vehicle = nullptr;
  platform::MaterialRef body;
};

TEST_F(BusLooksTest, NamedPartsAreDrawnWithoutColliders) {
  for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR", "FrontDoorLeaf1",
                           "FrontDoorLeaf2", "MiddleDoorLeaf1", "MiddleDoorLeaf2", "BrakeLights",
                           "IndicatorLeft", "IndicatorRight", "DestinationSign"}) {
    SCOPED_TRACE(name);
    GameObject* part = looks->FindChild(name);
    ASSERT_NE(part, nullptr);
    auto* drawn = part->GetComponent<platform::MeshRenderer>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->mesh && drawn->material);
    EXPECT_EQ(part->GetComponent<platform::Collider>(), nullptr);
  }
  // Body and door leaves must hold the very same material object, so that dirt and water set on it
  // show on both.
  EXPECT_EQ(looks->GetComponent<platform::MeshRenderer>()->material, body);
  EXPECT_EQ(Child("FrontDoorLeaf1").GetComponent<platform::MeshRenderer>()->material, body);
}

TEST_F(BusLooksTest, DoorLeavesSlideOpenInAboutOneAndAHalfSecondsAndBack) {
  auto& leaf = Child("MiddleDoorLeaf1");
  const auto& slide = *leaf.GetComponent<art::DoorSlide>();
  // Copied before the door moves, as the reference for the way back.
  const platform::Vec3 shut = leaf.transform().localPosition();
  animator->SetBool("DoorOpen", true);
  engine.RunFor(0.75);
  EXPECT_GT(slide.openness(), 0.3f);
  EXPECT_LT(slide.openness(), 0.7f);
  // Together with the first 0.75 s this makes 1.65 s, a little more than the full slide, so
  // openness must have reached exactly 1.
  engine.RunFor(0.9);
  EXPECT_FLOAT_EQ(slide.openness(), 1);
  EXPECT_NEAR(Distance(leaf.transform().localPosition(), slide.open), 0, 1e-4f);
  EXPECT_GT(Distance(slide.open, shut), 0.5f);
  animator->SetBool("DoorOpen", false);
  engine.RunFor(1.6);
  EXPECT_NEAR(Distance(leaf.transform().localPosition(), shut), 0, 1e-4f);
}

TEST_F(BusLooksTest, WheelsRollWithTheBusAndTheFrontOnesSteer) {
  platform::VehicleInput drive;
  drive.throttle = 1;
  drive.steer = 1;
  vehicle->SetInput(drive);
  engine.RunFor(2);
  // Without real speed the checks on rolling would mean nothing, so the test stops here.
  ASSERT_GT(vehicle->speed(), 3);
  const auto& front = *Child("WheelFR").GetComponent<art::WheelSpin>();
  const auto& rear = *Child("WheelRR").GetComponent<art::WheelSpin>();
  EXPECT_NE(front.rolledDegrees(), 0);
  EXPECT_NE(rear.rolledDegrees(), 0);
  // Rolling turns a wheel about its own x axis and leaves that axis where it is, so a z part in
  // the rotated axis can come only from steering. The rear wheels have rolled too and must still
  // show none.
  const platform::Vec3 frontAxle =
      Child("WheelFR").transform().localRotation() * platform::Vec3{1, 0, 0};
  const platform::Vec3 rearAxle =
      Child("WheelRR").transform().localRotation() * platform::Vec3{1, 0, 0};
  EXPECT_GT(std::fabs(frontAxle.z), 0.1f);  // swung by the steering
  EXPECT_NEAR(rearAxle.z, 0, 1e-4f);
}

TEST_F(BusLooksTest, BrakeLightsAndHazardsLightUpAndTheWashLeavesItCleanAndWet) {
  auto& lights = *looks->GetComponent<art::BusLights>();
  engine.RunFor(1.5);
  EXPECT_GT(lights.brake->emission.a, 0);  // standing: the brake holds the bus
  animator->SetBool("DoorOpen", true);
  bool bothBlinked = false, bothDark = false;
  // Both sides are read after each single step, so a moment with one side alone lit counts for
  // neither flag. The hazards must show a lit and a dark phase within these 60 steps.
  for (int i = 0; i < 60; ++i) {
    engine.Step();
    const bool l = lights.left->emission.a > 0, r = lights.right->emission.a > 0;
    bothBlinked |= l && r;
    bothDark |= !l && !r;
  }
  EXPECT_TRUE(bothBlinked && bothDark);

  auto& dirt = *looks->GetComponent<art::BusDirt>();
  GameObject& spray = engine.activeScene().CreateObject("Spray");
  // Switched off before it joins the list, so that washing does not begin until the test turns it
  // on.
  spray.SetActive(false);
  dirt.sprays.emplace_back(spray);
  // The change of texture is what marks the bus as muddy; one step later the dirt value must have
  // followed.
  body->mainTexture = platform::MakeTexture("bus_mud");
  engine.Step();
  const float muddy = body->dirt;
  EXPECT_GT(muddy, 0.5f);
  engine.RunFor(1);
  EXPECT_FLOAT_EQ(body->dirt, muddy);  // stays dirty until washed
  EXPECT_EQ(body->wet, 0);
  spray.SetActive(true);
  // The extra 0.2 s covers rounding in the step count, so the wash is surely over.
  engine.RunFor(dirt.washSeconds + 0.2);
  EXPECT_FLOAT_EQ(body->dirt, 0);
  EXPECT_FLOAT_EQ(body->wet, 1) << "running with water under the spray";
  spray.SetActive(false);
  // Halfway through drying the paint should be about half wet, which shows a gradual change rather
  // than a sudden one.
  engine.RunFor(dirt.drySeconds / 2);
  EXPECT_GT(body->wet, 0.2f);
  EXPECT_LT(body->wet, 0.8f);
  engine.RunFor(dirt.drySeconds / 2 + 0.2);
  EXPECT_EQ(body->wet, 0) << "dry again";
}

}  // namespace

namespace {

TEST_F(BusLooksTest, DrivingThroughAMudPuddleDirtiesTheBus) {
  auto& dirt = *looks->GetComponent<art::BusDirt>();
  dirt.puddles.push_back({30, 0, 0});  // beside the bus, out of reach
  engine.RunFrames(3);
  EXPECT_EQ(body->dirt, 0);
  // Added while the engine is already running, so the list has to be read again as the bus moves
  // and not just once at the start.
  dirt.puddles.push_back(bus->transform().position());
  engine.RunFrames(3);
  EXPECT_GT(body->dirt, 0.5f);
}

}  // namespace
