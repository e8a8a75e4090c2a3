// Ambient props: siren lights, the laugh, rotators and activation events.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bus/AutoCallEvent.h"
#include "bus/AutoRotate.h"
#include "bus/ItemRotationScript.h"
#include "bus/Siren_Light.h"
#include "bus/babylaugh.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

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
    siren->speed = 0.5f;
    siren->Light1 = l1;
    siren->Light2 = l2;
  });
  // The first switch happens at creation: Light1 on.
  EXPECT_TRUE(l1->activeSelf());
  EXPECT_FALSE(l2->activeSelf());

  int switches = 0;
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
    source->clip = MakeClip("laugh", 1.0f);
    obj.AddComponent<babylaugh>().babyLaugh = source;
  });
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
  EXPECT_NEAR(obj->transform().eulerAngles().y, 50.0f, 1.5f);
}

// At 60 frames and 50 ticks a second the rotator applies a frame's length once per tick.
TEST_F(AmbientPropsTest, AutoRotateRateFollowsTicksPerFrameAndStopsWhenDisabled) {
  struct Case {
    RotationalSpace space;
    bool enabled;
    float expectedY;
  };
  for (const Case& c : {Case{RotationalSpace::Self, true, 5.0f * 10 * 50 / 60},
                        Case{RotationalSpace::World, true, 5.0f * 10 * 50 / 60},
                        Case{RotationalSpace::Self, false, 0.0f}}) {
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
    for (auto [obj, space] :
         {std::pair{&self, RotationalSpace::Self}, std::pair{&world, RotationalSpace::World}}) {
      *obj = &e.activeScene().CreateObject("r");
      (*obj)->transform().SetEulerAngles({0, 0, 90});  // own Y axis lies along world -X
      auto& rot = (*obj)->AddComponent<AutoRotate>();
      rot._RotSpace = space;
      rot.Axis = {0, 1, 0};
      rot.speed = 90 * 60.0f / 50;  // 90 degrees in one second
    }
  });
  e.RunFor(1.0);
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
  EXPECT_EQ(calls, (std::vector<std::string>{"on", "off", "on", "off"}));
}

}  // namespace
