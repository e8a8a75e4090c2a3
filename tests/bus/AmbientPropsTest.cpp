// Ambient props: siren lights, the laugh, rotators and activation events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bus/AutoCallEvent.h"
#include "bus/AutoRotate.h"
#include "bus/IkChildPick.h"
#include "bus/ItemRotationScript.h"
#include "bus/ItemTrigger.h"
#include "bus/Siren_Light.h"
#include "bus/WaterSplashing.h"
#include "bus/babylaugh.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

namespace {

// Puts small scene components on bare objects, runs simulated time and reads back what they did to
// lights, sounds, rotations, sprites and events. Objects are wired inside Build, so anything a
// component does on creation has already happened when Build returns, and several tests check that
// state before the first step. Raw pointers taken in Build stay usable while the engine holds the
// objects. GoogleTest makes a new fixture, and so a new engine, for each test; the two AutoRotate
// tests leave it idle and run engines of their own.
class AmbientPropsTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& Make(const std::string& name) { return engine.activeScene().CreateObject(name); }
};

TEST_F(AmbientPropsTest, SirenAlternatesTwiceASecondAndNeverShowsBothLights) {
  Siren_Light* siren = nullptr;
  GameObject *l1 = nullptr, *l2 = nullptr;
  engine.Build([&] {
    l1 = &Make("l1");
    l2 = &Make("l2");
    siren = &Make("siren").AddComponent<Siren_Light>();
    // Seconds between switches, not a rate: 0.5 gives two switches a second.
    siren->speed = 0.5f;
    siren->Light1 = l1;
    siren->Light2 = l2;
  });
  // The first switch happens at creation: Light1 on.
  EXPECT_TRUE(l1->activeSelf());
  EXPECT_FALSE(l2->activeSelf());

  int switches = 0;
  // Seeded after Build, so the switch made at creation is not counted: 120 frames at 60 a second
  // are 2 s, and 2 / 0.5 = 4.
  bool last = l1->activeSelf();
  for (int frame = 0; frame < 120; ++frame) {
    engine.Step();
    EXPECT_NE(l1->activeSelf(), l2->activeSelf());
    if (l1->activeSelf() != last) ++switches;
    last = l1->activeSelf();
  }
  EXPECT_EQ(switches, 4);  // two seconds at two switches a second
}

TEST_F(AmbientPropsTest, LaughSoundsEverySixSecondsFirstAfterSix) {
  AudioSource* source = nullptr;
  engine.Build([&] {
    auto& obj = Make("baby");
    source = &obj.AddComponent<AudioSource>();
    // A one-second clip is over well before the next laugh is due, so isPlaying tells one laugh
    // from the next.
    source->clip = MakeClip("laugh", 1.0f);
    obj.AddComponent<babylaugh>().babyLaugh = source;
  });
  // The running total is 5.9 s (silent), 6.1 s (first laugh), 7.6 s (its clip has ended) and 12.1
  // s (second laugh, begun at 12 s).
  engine.RunFor(5.9);
  EXPECT_FALSE(source->isPlaying());
  engine.RunFor(0.2);
  EXPECT_TRUE(source->isPlaying());
  engine.RunFor(1.5);
  EXPECT_FALSE(source->isPlaying());
  engine.RunFor(4.5);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AmbientPropsTest, TurntableTurnsSpeedDegreesPerSecondAboutTheVertical) {
  GameObject* obj = nullptr;
  engine.Build([&] {
    obj = &Make("table");
    obj->AddComponent<ItemRotationScript>().speed = 50;
  });
  engine.RunFor(1.0);
  // One frame turns it 50 / 60 = 0.83 degrees, so the tolerance forgives a single frame more or
  // less but not two.
  EXPECT_NEAR(obj->transform().eulerAngles().y, 50.0f, 1.5f);
}

// At 60 frames and 50 ticks a second the rotator applies a frame's length once per tick.
TEST_F(AmbientPropsTest, AutoRotateRateFollowsTicksPerFrameAndStopsWhenDisabled) {
  struct Case {
    RotationalSpace space;
    bool enabled;
    // The axis is not normalised: its length 10 multiplies speed 5 to give 50 degrees a second.
    // Fifty ticks of 1/60 s each then make 50 x 50 / 60 = 41.7 degrees.
    float expectedY;
  };
  for (const Case& c : {Case{RotationalSpace::Self, true, 5.0f * 10 * 50 / 60},
                        Case{RotationalSpace::World, true, 5.0f * 10 * 50 / 60},
                        Case{RotationalSpace::Self, false, 0.0f}}) {
    // A new engine for each case, so no turn or elapsed time carries over from the case before.
    Engine e;
    GameObject* obj = nullptr;
    e.Build([&] {
      obj = &e.activeScene().CreateObject("brush");
      auto& rot = obj->AddComponent<AutoRotate>();
      rot._RotSpace = c.space;
      rot.Axis = {0, 10, 0};
      rot.speed = 5;
      rot.SetEnabled(c.enabled);
    });
    e.RunFor(1.0);
    EXPECT_NEAR(obj->transform().eulerAngles().y, c.expectedY, 1.5f)
        << "space " << static_cast<int>(c.space) << " enabled " << c.enabled;
  }
}

TEST_F(AmbientPropsTest, AutoRotateSelfTurnsAboutOwnAxesWorldAboutWorldAxes) {
  Engine e;
  GameObject *self = nullptr, *world = nullptr;
  e.Build([&] {
    // The pairs hold the addresses of the outer pointers, so assigning through obj fills in self
    // and world for the checks below.
    for (auto [obj, space] :
         {std::pair{&self, RotationalSpace::Self}, std::pair{&world, RotationalSpace::World}}) {
      *obj = &e.activeScene().CreateObject("r");
      (*obj)->transform().SetEulerAngles({0, 0, 90});  // own Y axis lies along world -X
      auto& rot = (*obj)->AddComponent<AutoRotate>();
      rot._RotSpace = space;
      rot.Axis = {0, 1, 0};
      // Makes up for the tick and frame mismatch: 108 degrees a second x 50 ticks x 1/60 s = 90
      // degrees.
      rot.speed = 90 * 60.0f / 50;  // 90 degrees in one second
    }
  });
  e.RunFor(1.0);
  // The starting roll about z leaves forward at +z, so both objects begin alike and only the
  // choice of axis can part them. The checks take absolute values, which leaves the direction of
  // turn open.
  Vec3 fwdSelf = self->transform().forward();
  Vec3 fwdWorld = world->transform().forward();
  // A quarter turn about the own Y axis (world -X) tips forward upwards or downwards; about
  // the world Y axis it swings forward sideways.
  EXPECT_NEAR(std::fabs(fwdSelf.x), 0.0f, 0.1f);
  EXPECT_NEAR(std::fabs(fwdWorld.y), 0.0f, 0.1f);
  EXPECT_GT(std::fabs(fwdWorld.x), 0.8f);
  EXPECT_GT(std::fabs(fwdSelf.y), 0.8f);
}

TEST_F(AmbientPropsTest, ActivationEventsRunOnEverySwitch) {
  std::vector<std::string> calls;
  GameObject* obj = nullptr;
  engine.Build([&] {
    obj = &Make("prop");
    auto& ev = obj->AddComponent<AutoCallEvent>();
    ev.ActivatedEvent.AddListener([&] { calls.push_back("on"); });
    ev.DeactivatedEvent.AddListener([&] { calls.push_back("off"); });
  });
  obj->SetActive(false);
  obj->SetActive(true);
  obj->SetActive(false);
  // The first "on" comes from Build itself, which is why the listeners are added there; the three
  // SetActive calls give the other entries, with no frame run in between.
  EXPECT_EQ(calls, (std::vector<std::string>{"on", "off", "on", "off"}));
}

TEST_F(AmbientPropsTest, TagTriggerRunsItsEventsForTheTargetTagOnly) {
  std::vector<std::string> calls;
  ItemTrigger* trigger = nullptr;
  GameObject* zone = nullptr;
  // Builds a tagged kinematic body parked 50 m from the zone, so it overlaps nothing until the
  // test moves it, and neither gravity nor contacts shift it.
  auto body = [&](const std::string& tag) -> GameObject& {
    auto& obj = Make(tag);
    obj.SetTag(tag);
    obj.AddComponent<Rigidbody>().isKinematic = true;
    obj.AddComponent<BoxCollider>();
    obj.transform().SetPosition({0, 0, -50});
    return obj;
  };
  GameObject *passenger = nullptr, *other = nullptr;
  engine.Build([&] {
    zone = &Make("DoorZone");
    auto& box = zone->AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 4, 4};
    trigger = &zone->AddComponent<ItemTrigger>();
    trigger->TargetTag = "Passenger";
    trigger->deActivate = true;
    trigger->EnterEvent.AddListener([&] { calls.push_back("enter"); });
    trigger->StayEvent.AddListener([&] { calls.push_back("stay"); });
    trigger->ExitEvent.AddListener([&] { calls.push_back("exit"); });
    passenger = &body("Passenger");
    other = &body("Player");
  });
  // The wrong tag goes in and out first: it must raise no event, and must not be switched off even
  // though deActivate is set.
  other->transform().SetPosition({});
  engine.RunFrames(5);
  other->transform().SetPosition({0, 0, -50});
  engine.RunFrames(5);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(other->activeSelf());

  passenger->transform().SetPosition({});
  engine.RunFrames(3);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "enter");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "stay"), 0);  // switched off at once
  EXPECT_FALSE(passenger->activeSelf());

  // With deActivate off the visitor stays active inside the zone, so stay and exit can now be
  // seen. The target tag is changed while running, to the body that was ignored before.
  trigger->deActivate = false;
  trigger->SetTargetTag("Player");
  calls.clear();
  other->transform().SetPosition({});
  engine.RunFrames(3);
  other->transform().SetPosition({0, 0, -50});
  engine.RunFrames(2);
  // Must stop the test here, since calls[1] is read below. Stay may repeat on each tick, so only
  // the first, second and last entries are pinned.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front(), "enter");
  EXPECT_EQ(calls[1], "stay");
  EXPECT_EQ(calls.back(), "exit");
}

TEST_F(AmbientPropsTest, TagTriggerRemovesAnObjectHalfASecondLater) {
  ItemTrigger* trigger = nullptr;
  GameObject* crate = nullptr;
  engine.Build([&] {
    trigger = &Make("t").AddComponent<ItemTrigger>();
    crate = &Make("crate");
  });
  // The handle turns false once the object is destroyed, whereas the raw crate pointer would
  // dangle and could not be tested.
  Handle<GameObject> handle = crate;
  trigger->DestroyObject(*crate);
  // Checks either side of the half second: still there at 0.45 s, gone by 0.55 s.
  engine.RunFor(0.45);
  EXPECT_TRUE(handle);
  engine.RunFor(0.1);
  EXPECT_FALSE(handle);
  // DeActivate acts at once, as no frame is run before the check.
  trigger->DeActivate(trigger->gameObject());
  EXPECT_FALSE(trigger->gameObject().activeSelf());
}

TEST_F(AmbientPropsTest, HandsArePinnedOnEveryIkPass) {
  Animator* animator = nullptr;
  GameObject *left = nullptr, *right = nullptr;
  engine.Build([&] {
    left = &Make("left");
    right = &Make("right");
    left->transform().SetPosition({-1, 1, 0});
    right->transform().SetPosition({1, 1, 0});
    auto& child = Make("child");
    animator = &child.AddComponent<Animator>();
    auto& pick = child.AddComponent<IkChildPick>();
    pick.animationPlayer = animator;
    pick.left = left;
    pick.right = right;
  });
  // The component publishes itself through a static handle during Build, so other code can reach
  // it without a reference.
  EXPECT_EQ(IkChildPick::IKMAGNET.get(), animator->gameObject().GetComponent<IkChildPick>());
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1);
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), (Vec3{1, 1, 0}));
  // The weight is set through the class, not the instance. Changing it together with the target's
  // position shows that the next pass reads both afresh instead of keeping the values from Build.
  IkChildPick::iklegth1 = 0.25f;
  right->transform().SetPosition({2, 1, 0});
  engine.Step();
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.25f);
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), (Vec3{2, 1, 0}));
}

TEST_F(AmbientPropsTest, SplashMirrorsEveryTenthOfASecondAndShowsItsTub) {
  SpriteRenderer* sprite = nullptr;
  GameObject *splash = nullptr, *tub = nullptr;
  engine.Build([&] {
    tub = &Make("tub");
    // Starts hidden, so finding it active after Build proves the splash switched it on.
    tub->SetActive(false);
    splash = &Make("splash");
    sprite = &splash->AddComponent<SpriteRenderer>();
    splash->AddComponent<WaterSplashing>().TubWater = tub;
  });
  EXPECT_TRUE(tub->activeSelf());
  int flips = 0;
  bool last = sprite->flipX;
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step();
    if (sprite->flipX != last) ++flips;
    last = sprite->flipX;
  }
  // Sixty frames are one second, and a flip each 0.1 s makes ten.
  EXPECT_EQ(flips, 10);
  // Hides the tub again and toggles the splash: the tub must come back on every activation, not
  // just the first, and within SetActive itself.
  tub->SetActive(false);
  splash->SetActive(false);
  splash->SetActive(true);
  EXPECT_TRUE(tub->activeSelf());
}

}  // namespace
