/*
 * Checks people, cars and street places, both as models and as they move in a running scene. The
 * model tests measure meshes and compare them with size constants and with the points where parts
 * are attached. The scene tests create their objects inside engine.Build, change a position, goal
 * or weight, step the engine, and then read the transforms that the animation components have set.
 * A change must be followed by a step before its result is read. Each scene test has an engine of
 * its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "art/animation/ArmReach.h"
#include "art/animation/LimbSwing.h"
#include "art/animation/RollingWheels.h"
#include "art/models/CarModel.h"
#include "art/models/PersonModel.h"
#include "art/models/Stations.h"
#include "art/models/Street.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/MeshCollider.h"
#include "scenes/RouteDressing.h"
#include "tests/art/MeshChecks.h"

namespace {

using namespace art;
using arttest::IsValidMesh;

TEST(PeopleAndPlacesTest, PeopleComeInVariantsOfRealHeights) {
  std::set<float> heights;
  // Holds mesh addresses, so two variants that shared one body mesh would count once and fail the
  // size check below.
  std::set<const platform::Mesh*> bodies;
  for (int v = 0; v < kPersonVariants; ++v) {
    const PersonModel& p = Person(v);
    for (const auto& part : {p.body, p.arm, p.leg}) EXPECT_TRUE(IsValidMesh(*part)) << v;
    EXPECT_GE(p.height, 1.55f);
    EXPECT_LE(p.height, 1.9f);
    // Standing, the feet reach the ground and the head the person's height.
    EXPECT_NEAR(p.leftHip.y + BoundsOf(*p.leg).min.y, 0, 0.03f);
    EXPECT_NEAR(BoundsOf(*p.body).max.y, p.height, 0.06f);
    EXPECT_NEAR(p.rightShoulder.x - p.leftShoulder.x, 0.45f, 0.05f);
    heights.insert(p.height);
    bodies.insert(p.body.get());
  }
  // Variants may share a height, so only four different ones are asked for, while every body must
  // be a mesh of its own.
  EXPECT_GE(heights.size(), 4u);
  EXPECT_EQ(bodies.size(), static_cast<std::size_t>(kPersonVariants));
  // Variant numbers wrap round: two past the count is variant 2 again, the same object and not a
  // copy.
  EXPECT_EQ(&Person(kPersonVariants + 2), &Person(2));
}

TEST(PeopleAndPlacesTest, CarsShareAMeshPerShapeAndPaintAndHaveCarSizes) {
  for (int s = 0; s < kCarShapes; ++s) {
    const auto shape = static_cast<CarShape>(s);
    const auto car = Car(shape, 1);
    ASSERT_TRUE(IsValidMesh(*car));
    // These compare pointers, not contents: the same shape and paint must return the one shared
    // mesh, and another paint a different one.
    EXPECT_EQ(Car(shape, 1), car);
    EXPECT_NE(Car(shape, 2), car);
    const Bounds b = BoundsOf(*car);
    EXPECT_NEAR(b.size().z, car::kLength, 0.1f);
    EXPECT_NEAR(b.size().x, car::kWidth, 0.1f);
    EXPECT_GT(b.min.y, 0.05f);  // clear of the road, up on its wheels
    EXPECT_LE(b.max.y, shape == CarShape::Van ? 2.0f : car::kHeight + 0.01f);
  }
  ASSERT_TRUE(IsValidMesh(*CarWheel()));
  const Bounds wheel = BoundsOf(*CarWheel());
  EXPECT_NEAR(wheel.size().y, 2 * car::kWheelRadius, 0.01f);
  for (const platform::Vec3& at : CarWheelPlaces()) {
    // Each place is a wheel's centre and the wheel mesh lies around its origin, so the centre's
    // height plus the mesh's lowest point is where the tyre touches the road.
    EXPECT_NEAR(at.y + wheel.min.y, 0, 0.01f) << "on the road";
    EXPECT_LE(std::fabs(at.x) + wheel.max.x, car::kWidth / 2 + 0.01f) << "under the body";
  }
}

// After dark a car's headlamps light the road ahead of it and its tail lamps shine out behind:
// the light lies on the road ahead of the bumper and just outside the lamps' glass.
TEST(PeopleAndPlacesTest, CarLightsSitOnTheLampsAndTheRoadAhead) {
  for (int s = 0; s < kCarShapes; ++s) {
    const auto shape = static_cast<CarShape>(s);
    const CarLights& lights = CarLightsOf(shape);
    ASSERT_TRUE(IsValidMesh(*lights.head) && IsValidMesh(*lights.tail));
    EXPECT_EQ(&CarLightsOf(shape), &lights);
    const Bounds body = BoundsOf(*Car(shape, 1)), tail = BoundsOf(*lights.tail);
    int onRoad = 0, onGlass = 0;
    // Every vertex of the head light mesh must fall into exactly one group: below 0.3 m and ahead
    // of the bumper, or higher up and within 3 cm of the front glass. A vertex that fits neither
    // is left uncounted, and the sum below then falls short.
    for (const platform::MeshVertex& v : lights.head->vertices) {
      const bool low = v.position.y < 0.3f;
      onRoad += low && v.position.z > body.max.z ? 1 : 0;  // ahead of the bumper
      onGlass += !low && std::fabs(v.position.z - car::kLength / 2) < 0.03f ? 1 : 0;
    }
    EXPECT_EQ(onRoad + onGlass, static_cast<int>(lights.head->vertices.size()));
    EXPECT_GT(onRoad, 8);
    EXPECT_GT(onGlass, 3);
    EXPECT_NEAR(tail.max.z, -car::kLength / 2, 0.03f) << "on the rear lamps' glass";
    EXPECT_GT(tail.min.y, 0.5f);
  }
}

// Walking the flat walkable surface, a passenger's figure stands on the drawn ground: up on the
// pavement, down on the asphalt.
TEST(PeopleAndPlacesTest, PeopleStandOnThePavementAndOnTheRoad) {
  platform::Engine engine;
  const scenes::CityLayout city;
  const float kerb = city.kerbOffset();
  // The junction case has the same x as the pavement case and differs only in z. At z = 0 the
  // crossing street runs there, so the ground's height has to be found from both coordinates.
  const struct {
    const char* where;
    platform::Vec3 at;  // on the walkable surface, 1 cm up
    float feet;
  } cases[] = {{"on a pavement", {kerb + 1.2f, 0.01f, 30}, street::kKerbHeight},
               {"on the road", {kerb - 1, 0.01f, 30}, street::kAsphaltLift},
               {"in a junction", {kerb + 1.2f, 0.01f, 0}, street::kAsphaltLift}};
  std::vector<platform::GameObject*> people;
  engine.Build([&] {
    platform::Scene& scene = engine.activeScene();
    platform::GameObject& root = scene.CreateObject("Level");
    scenes::RouteLooks looks{scene, city, root};
    for (const auto& c : cases) {
      platform::GameObject& person = scene.CreateObject("Passenger", &root);
      person.transform().SetPosition(c.at);
      scenes::DressPassenger(looks, person, 1, 0);
      people.push_back(&person);
    }
  });
  engine.RunFrames(1);
  for (std::size_t i = 0; i < people.size(); ++i) {
    // The figure is made standing on its origin.
    const platform::GameObject& figure = *people[i]->FindChild("Looks");
    EXPECT_NEAR(figure.transform().position().y, cases[i].feet, 0.002f) << cases[i].where;
  }
}

// The traffic's wheels roll by as much as the car goes along its heading, not when it slides.
TEST(PeopleAndPlacesTest, TrafficCarWheelsRollWithTheCar) {
  platform::Engine engine;
  const scenes::CityLayout city;
  platform::GameObject* car = nullptr;
  engine.Build([&] {
    platform::Scene& scene = engine.activeScene();
    platform::GameObject& root = scene.CreateObject("Level");
    scenes::RouteLooks looks{scene, city, root};
    car = &scene.CreateObject("Car", &root);
    // With this heading a move along X is forwards or backwards and a move along Z is a sideways
    // slide, which must not turn the wheels.
    car->transform().SetRotation(platform::Quat::Euler(0, 90, 0));  // heading +X
    scenes::DressTrafficCar(looks, *car, 0);
  });
  engine.RunFrames(1);
  const auto& roll = *car->GetComponentInChildren<RollingWheels>();
  ASSERT_EQ(roll.wheels.size(), 4u);
  const platform::Transform& wheel = roll.wheels.front()->transform();
  // Rolling without slipping turns a wheel by distance / radius in radians: on a wheel of 0.5 m
  // radius, 0.5 m would be one radian, or 57.3 degrees. Driving backwards gives a negative angle.
  const struct {
    platform::Vec3 by;
    float degrees;
  } cases[] = {{{0.5f, 0, 0}, 0.5f / car::kWheelRadius * platform::kRadToDeg},
               {{-0.3f, 0, 0}, -0.3f / car::kWheelRadius * platform::kRadToDeg},
               {{0, 0, 1}, 0}};
  for (const auto& c : cases) {
    const float before = roll.rolledDegrees();
    const platform::Vec3 spoke = wheel.localRotation() * platform::Vec3{0, 1, 0};
    car->transform().SetPosition(car->transform().position() + c.by);
    engine.RunFrames(1);
    EXPECT_NEAR(roll.rolledDegrees() - before, c.degrees, 0.01f) << c.by.x << " " << c.by.z;
    const platform::Vec3 turned = wheel.localRotation() * platform::Vec3{0, 1, 0};
    // The angle between the spoke before and after has no sign, so it is compared with the size of
    // the turn; the direction is covered by rolledDegrees above. It holds only for turns below 180
    // degrees, hence the short moves. The clamp keeps rounding just past 1 from making acos return
    // NaN.
    EXPECT_NEAR(std::acos(std::clamp(Dot(spoke, turned), -1.0f, 1.0f)) * platform::kRadToDeg,
                std::fabs(c.degrees), 0.05f)
        << "the wheel's model turns with it";
  }
}

TEST(PeopleAndPlacesTest, PlacesAndPropsAreValidModels) {
  const ShelterModel shelter = BusShelter();
  const FuelStationModel fuel = FuelStation(9);
  const WashModel wash = CarWash(5.4f);
  const PoliceCarModel police = PoliceCar();
  for (const Mesh* m : {&shelter.frame, &shelter.glass, &fuel.canopy, &fuel.pumps, &wash.gantry,
                        &wash.brush, &wash.tub, &police.body, &police.redLamp, &police.blueLamp})
    EXPECT_TRUE(IsValidMesh(*m));
  EXPECT_TRUE(IsValidMesh(StopSign(StopName(3))));
  EXPECT_EQ(StopName(3), StopName(3));
  EXPECT_TRUE(IsValidMesh(MudPuddle(4, 6, 4)));
  EXPECT_TRUE(IsValidMesh(SoapFoam(4, 6, 4)));
  EXPECT_TRUE(IsValidMesh(BusBay(14, 3.4f)));
  const Bounds s = BoundsOf(shelter.frame);
  EXPECT_NEAR(s.size().x, 3.5f, 0.35f);
  EXPECT_NEAR(s.max.y, 2.5f, 0.2f);
  // The wash's gantry leaves room for the 2.55 m bus and its 3.1 m roof.
  EXPECT_GT(BoundsOf(wash.gantry).max.y, 4);
  // The bus takes 2.55 m of the 5.4 m wash, so a brush must be narrower than the remaining 2.85 m.
  EXPECT_LT(BoundsOf(wash.brush).size().x, 5.4f - 2.55f);
}

TEST(PeopleAndPlacesTest, LimbsSwingWhileTheAgentWalksAndRestWhileItStands) {
  platform::Engine engine;
  engine.AddScene("Street", [](platform::Scene& scene) {
    auto& level = scene.CreateObject("Level");
    level.AddComponent<platform::NavMeshSurface>();
    scene.CreateObject("Ground", &level)
        .AddComponent<platform::MeshCollider>()
        .AddQuad(-20, -20, 20, 20);
  });
  // The ground and its walkable surface are loaded before the walker is created, so the agent has
  // somewhere to find a path.
  engine.LoadSceneNow(0);
  platform::NavMeshAgent* agent = nullptr;
  art::LimbSwing* swing = nullptr;
  platform::GameObject* leftLeg = nullptr;
  platform::GameObject* rightArm = nullptr;
  engine.Build([&] {
    auto& scene = engine.activeScene();
    auto& person = scene.CreateObject("Walker");
    person.transform().SetPosition({-10, 0, 0});
    agent = &person.AddComponent<platform::NavMeshAgent>();
    agent->speed = 1.3f;
    swing = &person.AddComponent<art::LimbSwing>();
    swing->agent = *agent;
    leftLeg = &scene.CreateObject("LegL", &person);
    rightArm = &scene.CreateObject("ArmR", &person);
    swing->leftLeg = *leftLeg;
    swing->rightArm = *rightArm;
  });
  engine.RunFor(0.5);
  // Exactly zero, as the agent has had no destination yet; the check after the walk allows a small
  // remainder instead.
  EXPECT_EQ(swing->swing(), 0);  // waiting: standing still
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  float widest = 0;
  bool armAgainstLeg = true;
  for (int i = 0; i < 120; ++i) {  // two seconds at a walk: about two strides
    engine.Step();
    widest = std::max(widest, std::fabs(swing->swing()));
    // A limb hangs along -Y, so turning that vector by the limb's own rotation shows whether its
    // end is in front or behind (z). Local rotation leaves out the way the walker faces.
    const platform::Vec3 foot = leftLeg->transform().localRotation() * platform::Vec3{0, -1, 0};
    const platform::Vec3 hand = rightArm->transform().localRotation() * platform::Vec3{0, -1, 0};
    // Near the vertical the sign of z says little, so only frames with the foot more than about 3
    // degrees off it count. One frame out of step makes the result false for good.
    if (std::fabs(foot.z) > 0.05f) armAgainstLeg &= (foot.z > 0) == (hand.z > 0);
  }
  EXPECT_GT(widest, 20);
  EXPECT_TRUE(armAgainstLeg);  // the right arm swings with the left leg
  // At 1.3 m/s the walker has covered at most about 2.6 m of its 20 m path, so it is stopped in
  // mid-walk and not on arrival.
  agent->ResetPath();
  agent->isStopped = true;
  engine.RunFor(1.5);
  EXPECT_NEAR(swing->swing(), 0, 1);  // came to rest
}

}  // namespace

namespace {

TEST(PeopleAndPlacesTest, ArmsReachForTheHandGoalsAsFarAsTheirWeight) {
  platform::Engine engine;
  platform::Animator* animator = nullptr;
  platform::GameObject* arm = nullptr;
  engine.Build([&] {
    auto& figure = engine.activeScene().CreateObject("Figure");
    animator = &figure.AddComponent<platform::Animator>();
    arm = &engine.activeScene().CreateObject("ArmL", &figure);
    arm->transform().SetLocalPosition({-0.2f, 1.4f, 0});
    auto& reach = figure.AddComponent<art::ArmReach>();
    reach.animator = *animator;
    reach.leftArm = *arm;
  });
  // The direction in which the arm points, as a unit vector: hanging is (0, -1, 0) and straight
  // ahead is (0, 0, 1).
  auto hand = [&] { return arm->transform().rotation() * platform::Vec3{0, -1, 0}; };
  // The goal has the shoulder's x and height and lies 1 m in front of it, so a full reach points
  // exactly along +Z.
  animator->SetIKPosition(platform::AvatarIKGoal::LeftHand, {-0.2f, 1.4f, 1});  // straight ahead
  engine.Step();
  EXPECT_NEAR(hand().y, -1, 1e-4f);  // no weight: hanging
  animator->SetIKPositionWeight(platform::AvatarIKGoal::LeftHand, 1);
  engine.Step();
  EXPECT_NEAR(hand().z, 1, 1e-3f);
  animator->SetIKPositionWeight(platform::AvatarIKGoal::LeftHand, 0.5f);
  engine.Step();
  // Half way between hanging and straight ahead is (0, -0.707, 0.707), where z equals -y.
  EXPECT_NEAR(hand().z, hand().y * -1, 1e-3f);  // half way: 45 degrees forward
}

}  // namespace
