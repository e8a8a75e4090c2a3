/*
 * Swings each arm about its joint towards the animator's hand goal, after the frame's updates.
 * LateUpdate hands each arm to Reach, which blends the hanging and goal directions by weight.
 * FromTo then makes that direction a local rotation.
 */
#include "art/animation/ArmReach.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"

namespace art {

namespace {

using platform::Quat;
using platform::Vec3;

// The turn that takes `from` onto `to`, both unit vectors.
Quat FromTo(Vec3 from, Vec3 to) {
  const Vec3 axis = Cross(from, to);
  const float cosine = std::clamp(Dot(from, to), -1.0f, 1.0f);
  // Parallel vectors give no axis to normalise; opposite ones take a half turn about X, which is
  // square to the hanging arm.
  if (axis.Length() < 1e-5f) return cosine > 0 ? Quat{} : Quat::AngleAxis(180, {1, 0, 0});
  return Quat::AngleAxis(std::acos(cosine) * platform::kRadToDeg, axis.Normalized());
}

void Reach(platform::GameObject* arm, const platform::Animator& animator,
           platform::AvatarIKGoal goal) {
  if (!arm) return;
  const float weight = std::clamp(animator.GetIKPositionWeight(goal), 0.0f, 1.0f);
  const platform::Transform& t = arm->transform();
  const Quat parent = arm->parent() ? arm->parent()->transform().rotation() : Quat{};
  const Vec3 toGoal = animator.GetIKPosition(goal) - t.position();
  if (weight <= 0 || toGoal.Length() < 1e-4f) {
    arm->transform().SetLocalRotation({});
    return;
  }
  const Vec3 hanging{0, -1, 0};
  // The result is set as a local rotation, so the goal direction must be in the parent's space.
  const Vec3 aim = (parent.Inverse() * toGoal).Normalized();
  // Directions are blended, not angles: weight 0.25 towards a level goal lifts the arm about 18
  // degrees, not 22.5.
  const Vec3 blended = (hanging * (1 - weight) + aim * weight).Normalized();
  arm->transform().SetLocalRotation(FromTo(hanging, blended));
}

}  // namespace

void ArmReach::Awake() {
  TickOnlyIfSeen();
}

void ArmReach::LateUpdate() {
  if (!animator) return;
  Reach(leftArm ? &*leftArm : nullptr, *animator, platform::AvatarIKGoal::LeftHand);
  Reach(rightArm ? &*rightArm : nullptr, *animator, platform::AvatarIKGoal::RightHand);
}

}  // namespace art
