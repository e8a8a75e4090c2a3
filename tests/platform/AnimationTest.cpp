// Animation controller state: parameters, playback, and the IK pass on the object's components.
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace {

// Pins the right hand each IK pass, as a character holding a rail would.
struct HandPin : Component {
  // Set by the fixture during the build; it must be in place before the first IK pass, which uses
  // it unchecked.
  Animator* animator = nullptr;
  int passes = 0;
  void OnAnimatorIK(int layer) override {
    ++passes;
    EXPECT_EQ(layer, 0);
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 2);  // clamped to 1
    animator->SetIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
  }
};

class AnimationTest : public ::testing::Test {
 protected:
  Engine engine;
  Animator* animator = nullptr;
  HandPin* pin = nullptr;
  void SetUp() override {
    GameObject& o = engine.activeScene().CreateObject("Character");
    // The pin gets its animator inside the build callback, before any frame can run a pass.
    engine.Build([&] {
      animator = &o.AddComponent<Animator>();
      pin = &o.AddComponent<HandPin>();
      pin->animator = animator;
    });
  }
};

TEST_F(AnimationTest, ParametersReadBackAndUnknownOnesReadAsDefaults) {
  EXPECT_FALSE(animator->GetBool("DoorOpen"));
  EXPECT_EQ(animator->GetFloat("speed"), 0);
  animator->SetBool("DoorOpen", true);
  animator->SetFloat("speed", 1);
  animator->SetTrigger("Open");
  EXPECT_TRUE(animator->GetBool("DoorOpen"));
  EXPECT_EQ(animator->GetFloat("speed"), 1);
  EXPECT_TRUE(animator->GetTrigger("Open"));
  // The float of this name holds 1, yet reading it as a bool still gives the default.
  EXPECT_FALSE(animator->GetBool("speed"));  // kinds do not mix
}

TEST_F(AnimationTest, EnabledAnimatorPlaysAtItsSpeedAndRunsTheIKPassEachFrame) {
  animator->speed = 0.5f;
  engine.RunFrames(60);
  EXPECT_EQ(pin->passes, 60);
  // 60 frames of 1/60 s at half speed come to 0.5 s of playback, while the IK pass still ran once
  // a frame.
  EXPECT_NEAR(animator->playbackTime(), 0.5f, 1e-3f);
  EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1);
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), (Vec3{1, 2, 3}));

  // Disabling stops both the passes and the clock. The playback time holds its place and is not
  // reset, so both values must read the same 30 frames later.
  animator->SetEnabled(false);
  engine.RunFrames(30);
  EXPECT_EQ(pin->passes, 60);
  EXPECT_NEAR(animator->playbackTime(), 0.5f, 1e-3f);
}

}  // namespace
