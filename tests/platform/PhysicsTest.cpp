// The 3D physics world: trigger and contact reports, kinematic freezing, raycasts.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <map>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

// Journals the reports its object receives as "Enter:<other>", "Stay:<other>", ...
struct Listener : Component {
  // Reports stay in the order they arrived, which lets a test check the first and last entries as
  // well as the counts.
  std::vector<std::string> events;
  // Optional hook for tests that act in the middle of a report, such as destroying objects while
  // the world is still telling others.
  std::function<void(Collider&)> onEnter;
  // Compares the whole string, so the tag counts too: "Hit:Ground" does not match an entry
  // "Hit:Ground:Untagged".
  int Count(const std::string& e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
  }
  void OnTriggerEnter(Collider& other) override {
    events.push_back("Enter:" + other.gameObject().name());
    // Runs after the entry is journaled and as the last act of the report, because the hook may
    // destroy the other object or the one this listener sits on.
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override {
    events.push_back("Stay:" + other.gameObject().name());
  }
  void OnTriggerExit(Collider& other) override {
    events.push_back("Exit:" + other.gameObject().name());
  }
  void OnCollisionEnter(const Collision& c) override {
    // The tag is appended only here, so contact entries have three parts while "Unhit" and the
    // trigger entries have two.
    events.push_back("Hit:" + c.gameObject->name() + ":" + c.gameObject->tag());
  }
  void OnCollisionExit(const Collision& c) override {
    events.push_back("Unhit:" + c.gameObject->name());
  }
};

// GoogleTest constructs a fresh fixture for each test, so every test gets its own engine and
// nothing made in one scene reaches the next. The helpers add components inside engine.Build and
// configure them in the same callback, so a collider's size and trigger flag are set by the time
// the call returns.
class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;

  GameObject& Make(const std::string& name, Vec3 at = {}) {
    GameObject& o = engine.activeScene().CreateObject(name);
    o.transform().SetPosition(at);
    return o;
  }
  // A trigger box without a rigidbody, so it stays where it is put. Size is the full extent:
  // height 2 at y = 5 covers 4 to 6.
  GameObject& Zone(const std::string& name, Vec3 at, Vec3 size) {
    GameObject& o = Make(name, at);
    engine.Build([&] {
      auto& box = o.AddComponent<BoxCollider>();
      box.size = size;
      box.isTrigger = true;
      o.AddComponent<Listener>();
    });
    return o;
  }
  GameObject& Ground() {
    // Centred half a metre down with a height of 1, so its top face lies at y = 0. A 1 m crate at
    // rest on it therefore has its centre at 0.5, the height several tests expect.
    GameObject& o = Make("Ground", {0, -0.5f, 0});
    engine.Build([&] { o.AddComponent<BoxCollider>().size = {200, 1, 200}; });
    return o;
  }
  // A dynamic 1 m box; `kinematic` starts it frozen.
  GameObject& Crate(const std::string& name, Vec3 at, bool kinematic = false) {
    GameObject& o = Make(name, at);
    engine.Build([&] {
      auto& rb = o.AddComponent<Rigidbody>();
      rb.isKinematic = kinematic;
      o.AddComponent<BoxCollider>();
      o.AddComponent<Listener>();
    });
    return o;
  }
  // Dereferences the lookup without a check, so the object must carry a Listener. Zone and Crate
  // add one; objects from Make or Ground need it added by the test.
  static Listener& Of(GameObject& o) { return *o.GetComponent<Listener>(); }
  void Ticks(int n) { engine.RunFrames(n * 5 / 6 + 1); }  // 60 frames hold 50 ticks
};

TEST_F(PhysicsTest, BodyFallingThroughZoneReportsOneEnterStaysAndOneExit) {
  GameObject& zone = Zone("Zone", {0, 5, 0}, {4, 2, 4});
  // The zone covers y from 4 to 6, so the 1 m crate touches it while its centre is between 6.5 and
  // 3.5. From y = 10 that is roughly 0.85 s to 1.15 s into the fall, about 15 ticks. There is no
  // ground, so it leaves through the bottom well within the three seconds.
  GameObject& crate = Crate("Crate", {0, 10, 0});
  engine.RunFor(3);

  Listener& z = Of(zone);
  EXPECT_EQ(z.Count("Enter:Crate"), 1);
  EXPECT_EQ(z.Count("Exit:Crate"), 1);
  EXPECT_GT(z.Count("Stay:Crate"), 3);
  EXPECT_EQ(z.events.front(), "Enter:Crate");
  EXPECT_EQ(z.events.back(), "Exit:Crate");
  // The body hears the same story with the zone as the other side.
  EXPECT_EQ(Of(crate).Count("Enter:Zone"), 1);
  EXPECT_EQ(Of(crate).Count("Exit:Zone"), 1);
  EXPECT_EQ(Of(crate).Count("Stay:Zone"), z.Count("Stay:Crate"));
}

TEST_F(PhysicsTest, StayIsReportedOncePerPhysicsTickAndNotWhilePaused) {
  GameObject& zone = Zone("Zone", {0, 0, 0}, {4, 4, 4});
  Crate("Crate", {0, 0, 0}, /*kinematic=*/true);
  engine.RunFrames(6);  // 5 ticks
  Listener& z = Of(zone);
  EXPECT_EQ(z.Count("Enter:Crate"), 1);
  // The tick that reports Enter does not report Stay as well: five ticks give one Enter and four
  // Stays.
  EXPECT_EQ(z.Count("Stay:Crate"), 4);

  // With time scaled to zero the frames still run but hold no physics ticks; at normal speed these
  // 60 would have added about 50 Stays.
  engine.time().timeScale = 0;
  engine.RunFrames(60);
  EXPECT_EQ(z.Count("Stay:Crate"), 4);
}

TEST_F(PhysicsTest, ColliderOnChildReportsToItsBodysObjectToo) {
  GameObject& zone = Zone("Zone", {0, 0, 0}, {6, 6, 6});
  GameObject& bus = Make("Bus", {0, 0, 0});
  GameObject& part = Make("Body");
  part.SetParent(&bus);
  engine.Build([&] {
    // The body sits on the parent and the collider on the child, so one overlap has two listeners
    // on this side, and both must hear of it.
    bus.AddComponent<Rigidbody>().isKinematic = true;
    bus.AddComponent<Listener>();
    part.AddComponent<BoxCollider>();
    part.AddComponent<Listener>();
  });
  engine.RunFrames(3);
  EXPECT_EQ(Of(zone).Count("Enter:Body"), 1);  // the other side is the collider
  EXPECT_EQ(Of(bus).Count("Enter:Zone"), 1);
  EXPECT_EQ(Of(part).Count("Enter:Zone"), 1);
}

TEST_F(PhysicsTest, TwoCollidersOfOneBodyAreTwoPairs) {
  GameObject& zone = Zone("Zone", {0, 0, 0}, {10, 4, 10});
  GameObject& bus = Make("Bus");
  // The boxes cover z from 1.5 to 2.5 and from -2.5 to -1.5, both well inside the zone's -5 to 5.
  // The bus has no collider of its own, so the two Enters can only come from its children, one for
  // each collider rather than one for the body.
  GameObject& front = Make("Front", {0, 0, 2});
  GameObject& rear = Make("Rear", {0, 0, -2});
  front.SetParent(&bus);
  rear.SetParent(&bus);
  engine.Build([&] {
    bus.AddComponent<Rigidbody>().isKinematic = true;
    front.AddComponent<BoxCollider>();
    rear.AddComponent<BoxCollider>();
  });
  engine.RunFrames(3);
  EXPECT_EQ(Of(zone).Count("Enter:Front"), 1);
  EXPECT_EQ(Of(zone).Count("Enter:Rear"), 1);
}

TEST_F(PhysicsTest, DeactivatedColliderReportsExitAndEnterAgainWhenBack) {
  GameObject& zone = Zone("Zone", {0, 0, 0}, {4, 4, 4});
  GameObject& crate = Crate("Crate", {0, 0, 0}, true);
  engine.RunFrames(3);
  crate.SetActive(false);
  engine.RunFrames(3);
  EXPECT_EQ(Of(zone).Count("Exit:Crate"), 1);
  EXPECT_EQ(Of(crate).Count("Exit:Zone"), 0);  // inactive objects are told nothing

  crate.SetActive(true);
  engine.RunFrames(3);
  // The journal is never cleared, so 2 means one Enter from before the deactivation and one from
  // after it.
  EXPECT_EQ(Of(zone).Count("Enter:Crate"), 2);
}

TEST_F(PhysicsTest, HandlerMayRemoveEitherSideMidReport) {
  GameObject& zone = Zone("Zone", {0, 0, 0}, {4, 4, 4});
  // Handles are used because the references may no longer be valid once the objects are destroyed;
  // a handle tests false when its object is gone.
  Handle<GameObject> zoneAlive(zone), first(Crate("Crate", {0, 0, 0}, true)),
      second(Crate("Other", {0.5f, 0, 0}, true));
  int enters = 0;
  // Both crates overlap the zone from the start, so two Enters are due. The first one removes its
  // crate and the zone, and the second must then be dropped.
  Of(zone).onEnter = [&](Collider& other) {
    ++enters;
    engine.Destroy(other.gameObject());
    engine.Destroy(zone);
  };
  engine.RunFrames(10);
  EXPECT_EQ(enters, 1);  // the removed zone hears nothing more, not even the same tick
  EXPECT_FALSE(zoneAlive);
  // Which crate is reported first is left open, so the check is only that exactly one of the two
  // survived.
  EXPECT_NE(static_cast<bool>(first), static_cast<bool>(second));
  EXPECT_EQ(engine.system<PhysicsWorld>().pairCount(), 0u);
}

TEST_F(PhysicsTest, ComponentRemovedByASiblingsHandlerIsSkippedAndTheRestStillHear) {
  GameObject& zone = Zone("Zone", {0, 0, 0}, {4, 4, 4});
  Listener *removed = nullptr, *last = nullptr;
  engine.Build([&] {
    // The zone now has three listeners: the one from Zone, then these two. The handler set on the
    // one that Of returns destroys the next while the same report is still being handed round, and
    // the third must not be missed.
    removed = &zone.AddComponent<Listener>();
    last = &zone.AddComponent<Listener>();
  });
  Of(zone).onEnter = [&](Collider&) { engine.Destroy(*removed); };
  Crate("Crate", {0, 0, 0}, true);
  engine.RunFrames(3);
  EXPECT_EQ(last->Count("Enter:Crate"), 1);
}

TEST_F(PhysicsTest, FrozenBodyHoldsAndReleasedBodyFallsFromRest) {
  Ground();
  GameObject& crate = Crate("Crate", {0, 5, 0});
  auto& rb = *crate.GetComponent<Rigidbody>();
  // Half a second of falling brings the crate down about 1.2 m to a speed near 4.9 m/s, so it is
  // frozen in mid-air with real speed to lose.
  engine.RunFor(0.5);
  rb.isKinematic = true;
  Ticks(1);
  float heldAt = crate.transform().position().y;
  engine.RunFor(1);
  EXPECT_FLOAT_EQ(crate.transform().position().y, heldAt);
  EXPECT_EQ(rb.velocity().Length(), 0);

  rb.isKinematic = false;
  Ticks(1);
  // The bound is about 0.49 m/s, room for two ticks of gravity at 0.02 s each. Had the body kept
  // its speed from before the freeze, it would be moving at nearly ten times that.
  EXPECT_LT(rb.velocity().Length(), 9.81f * 0.05f);  // starts again at rest
  engine.RunFor(3);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, FreezingAndReleasingInsideAZoneNeitherLeavesNorReenters) {
  Ground();
  GameObject& zone = Zone("FuelParking", {0, 1, 0}, {6, 2, 6});
  GameObject& bus = Crate("Bus", {0, 0.5f, 0});
  auto& rb = *bus.GetComponent<Rigidbody>();
  engine.RunFor(1);
  for (bool frozen : {true, false, true, false}) {
    rb.isKinematic = frozen;
    engine.RunFor(0.5);
  }
  EXPECT_EQ(Of(zone).Count("Enter:Bus"), 1);
  EXPECT_EQ(Of(zone).Count("Exit:Bus"), 0);
  // One second before the loop and four half seconds in it make 150 ticks. The first reports Enter
  // and the other 149 report Stay, so a single tick missed around a switch would show.
  EXPECT_EQ(Of(zone).Count("Stay:Bus"), 3 * 50 - 1);  // every tick of the three seconds
}

// Traffic cars are kinematic: they skip static solids but still cross zones and hit bodies.
TEST_F(PhysicsTest, KinematicBodyMeetsZonesAndBodiesButNotStaticSolids) {
  GameObject& ground = Ground();
  GameObject& wall = Make("Wall", {6, 1, 0});
  engine.Build([&] {
    ground.AddComponent<Listener>();
    wall.AddComponent<BoxCollider>().size = {1, 2, 6};
    wall.AddComponent<Listener>();
  });
  GameObject& zone = Zone("Zone", {3, 1, 0}, {2, 2, 2});
  GameObject& crate = Crate("Crate", {9, 0.5f, 0});
  GameObject& car = Crate("Car", {0, 0.5f, 0}, /*kinematic=*/true);
  engine.RunFor(0.5);
  for (int tick = 0; tick < 100; ++tick) {
    // The car moves 0.1 m a step from x = 0 to 9.9. It overlaps the zone from about 1.5 to 4.5,
    // passes through the wall between 5 and 7, and reaches the crate's near face at 8.5 when its
    // own centre is at 8.
    car.transform().SetPosition({0.1f * static_cast<float>(tick), 0.5f, 0});
    Ticks(1);
  }
  EXPECT_EQ(Of(zone).Count("Enter:Car"), 1);
  EXPECT_EQ(Of(zone).Count("Exit:Car"), 1);
  EXPECT_EQ(Of(crate).Count("Hit:Car:Untagged"), 1);
  EXPECT_EQ(Of(car).Count("Hit:Ground:Untagged"), 0);
  EXPECT_EQ(Of(wall).Count("Hit:Car:Untagged"), 0);
}

TEST_F(PhysicsTest, ColliderAttachedUnderAMovingBodyBecomesPartOfIt) {
  Ground();
  GameObject& bus = Crate("Bus", {0, 0.5f, 0});
  GameObject& rider = Make("Rider", {10, 0.5f, 0});
  // The rider has a collider but no rigidbody, so until it is parented to the bus it is a solid of
  // its own, standing ten metres away.
  engine.Build([&] { rider.AddComponent<SphereCollider>().radius = 0.3f; });
  auto& rb = *bus.GetComponent<Rigidbody>();
  engine.RunFor(1);
  rb.SetVelocity({3, 0, 0});
  // Puts the 0.3 m sphere wholly inside the 1 m box. As a separate solid there it would push the
  // bus away, which the speed limit and the absence of a Hit below rule out.
  rider.transform().SetPosition(bus.transform().position());
  rider.SetParent(&bus);  // boards: now inside the bus, riding with it
  engine.RunFor(0.5);
  EXPECT_EQ(rider.GetComponent<Collider>()->attachedRigidbody(), &rb);
  EXPECT_LT(rb.velocity().Length(), 3.5f);  // not flung out by its own rider
  EXPECT_GT(rb.velocity().x, 0.5f);         // and still moving
  EXPECT_EQ(Of(bus).Count("Hit:Rider:Untagged"), 0);
}

TEST_F(PhysicsTest, ContactReportsNameTheOtherObjectAndItsTag) {
  GameObject& ground = Ground();
  ground.SetTag("Hit");
  engine.Build([&] { ground.AddComponent<Listener>(); });
  GameObject& crate = Crate("Crate", {0, 2, 0});
  engine.RunFor(2);
  // The first "Hit" is the kind of report, the last is the tag given to the ground above.
  EXPECT_EQ(Of(crate).Count("Hit:Ground:Hit"), 1);
  EXPECT_EQ(Of(ground).Count("Hit:Crate:Untagged"), 1);

  // The contact ends by a jump rather than by the bodies moving apart. In the 0.2 s that follow
  // the crate falls only about 0.2 m, so it cannot touch the ground again.
  crate.transform().SetPosition({0, 10, 0});  // game code moves it away
  engine.RunFor(0.2);
  EXPECT_EQ(Of(crate).Count("Unhit:Ground"), 1);
}

TEST_F(PhysicsTest, RestingBodyStaysInItsZone) {
  Ground();
  GameObject& zone = Zone("Zone", {0, 1, 0}, {6, 2, 6});
  Crate("Crate", {0, 0.5f, 0});
  engine.RunFor(10);  // long enough for Bullet to put a body to sleep
  EXPECT_EQ(Of(zone).Count("Exit:Crate"), 0);
  EXPECT_EQ(Of(zone).events.back(), "Stay:Crate");
}

TEST_F(PhysicsTest, ShapesLandOnATriangleMesh) {
  GameObject& road = Make("Road");
  engine.Build([&] { road.AddComponent<MeshCollider>().AddQuad(-50, -50, 50, 50); });
  GameObject& ball = Make("Ball", {0, 3, 0});
  GameObject& person = Make("Person", {3, 3, 0});
  engine.Build([&] {
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    person.AddComponent<Rigidbody>().angularDrag = 1;
    person.AddComponent<CapsuleCollider>();
  });
  engine.RunFor(3);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  // Only a lower bound, since the capsule need not end upright; a body that had fallen through the
  // mesh would be far below zero after three seconds.
  EXPECT_GT(person.transform().position().y, 0.4f);
}

// A level reloaded builds the same static meshes again: they share one shape, and each
// collider still stands where its own object is, whichever of them goes first.
TEST_F(PhysicsTest, MeshCollidersOfTheSameTrianglesShareOneShape) {
  // The x offset moves the object, while height is part of the triangles themselves. First and
  // Second thus have identical meshes in different places, and Higher has a different mesh.
  auto road = [&](const std::string& name, float x, float height) -> GameObject& {
    GameObject& o = Make(name, {x, 0, 0});
    engine.Build([&] { o.AddComponent<MeshCollider>().AddQuad(-5, -5, 5, 5, height); });
    return o;
  };
  GameObject& first = road("First", 0, 0);
  road("Second", 20, 0);
  road("Higher", 40, 1);
  engine.RunFrames(1);
  std::map<std::string, const btCollisionShape*> shapes;
  auto& world = engine.system<PhysicsWorld>();
  const btCollisionObjectArray& objects = world.bullet().getCollisionObjectArray();
  // Each Bullet object's user pointer leads back to its collider, which gives the name. The shapes
  // are compared by address, since equal contents would not show that they are shared.
  for (int i = 0; i < objects.size(); ++i)
    shapes[static_cast<Collider*>(objects[i]->getUserPointer())->gameObject().name()] =
        objects[i]->getCollisionShape();
  EXPECT_EQ(shapes["First"], shapes["Second"]);
  EXPECT_NE(shapes["First"], shapes["Higher"]);
  // Removing one owner must leave the shared shape alive for the other: the ray at x = 20 still
  // has to hit Second, while the one at x = 0 finds nothing.
  engine.Destroy(first);
  engine.RunFrames(1);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({20, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Second");
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, hit));
  ASSERT_TRUE(world.Raycast({40, 5, 0}, {0, -1, 0}, hit));
  // Higher's object is at y = 0 but its triangles are at 1, so a ray starting at 5 travels 4.
  EXPECT_NEAR(hit.distance, 4, 1e-3);
}

TEST_F(PhysicsTest, RaycastHitsSolidsAndSkipsTriggersUnlessAsked) {
  Ground();
  Zone("Zone", {0, 2, 0}, {2, 2, 2});
  engine.RunFrames(2);
  auto& world = engine.system<PhysicsWorld>();
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
  EXPECT_NEAR(hit.distance, 10, 1e-3);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3);
  // The zone's top is at y = 3, above the ground, so once triggers count the same ray meets the
  // zone first.
  ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, /*hitTriggers=*/true));
  EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, 1, 0}, hit));
}

// A tree's collider: a camera's ray stops at it, nothing else sees or meets it.
TEST_F(PhysicsTest, WhatOnlyBlocksTheViewIsSeenByViewRaysAlone) {
  Ground();
  GameObject& tree = Make("Tree", {0, 3, 0});
  engine.Build([&] {
    auto& box = tree.AddComponent<BoxCollider>();
    // The tree covers y from 2 to 4, right in the crate's path from 6 down to the ground, and lies
    // entirely inside the zone, so either of them would report it if it could be met.
    box.size = {2, 2, 2};
    box.blocksViewOnly = true;
    tree.AddComponent<Listener>();
  });
  GameObject& crate = Crate("Crate", {0, 6, 0});
  GameObject& zone = Zone("Zone", {0, 3, 0}, {3, 3, 3});
  engine.RunFor(2);
  auto& world = engine.system<PhysicsWorld>();
  RaycastHit hit;
  // By now the crate has landed and the zone is skipped as a trigger, so the tree's top is the
  // first thing below the ray.
  ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, false, /*forView=*/true));
  EXPECT_EQ(hit.collider->gameObject().name(), "Tree");
  ASSERT_TRUE(world.Raycast({5, 3, 0}, {-1, 0, 0}, hit, 100, false, /*forView=*/true));
  EXPECT_EQ(hit.collider->gameObject().name(), "Tree");
  EXPECT_FALSE(world.Raycast({5, 3.2f, 0}, {-1, 0, 0}, hit)) << "other rays pass through it";
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "fell through it to the ground";
  EXPECT_TRUE(Of(tree).events.empty()) << "met by nothing";
  for (const std::string& e : Of(crate).events) EXPECT_EQ(e.find("Tree"), std::string::npos) << e;
  for (const std::string& e : Of(zone).events) EXPECT_EQ(e.find("Tree"), std::string::npos) << e;
}

}  // namespace
