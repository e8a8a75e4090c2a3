#include "art/animation/LimbSwing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"

namespace art {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kWalk = 1.3f;  // m/s at which the swing is full
constexpr float kSettle = 4;   // how fast the swing grows or fades, per second

void Turn(const platform::Handle<platform::GameObject>& limb, float degrees) {
  if (limb) limb->transform().SetLocalRotation(platform::Quat::Euler(-degrees, 0, 0));
}

}  // namespace

void LimbSwing::Awake() {
  TickOnlyIfSeen();
}

void LimbSwing::Update() {
  if (!agent) return;
  const float dt = engine().time().deltaTime;
  const platform::Vec3 v = agent->velocity();
  const float speed = std::hypot(v.x, v.z);
  if (speed < 0.01f && amount_ == 0) return;  // standing at rest: nothing to move
  const float target = std::min(1.0f, speed / kWalk);
  amount_ += std::clamp(target - amount_, -kSettle * dt, kSettle * dt);
  phase_ = std::fmod(phase_ + speed / stride * kTwoPi * dt, kTwoPi);
  swing_ = maxSwing * amount_ * std::sin(phase_);
  Turn(leftLeg, swing_);
  Turn(rightLeg, -swing_);
  Turn(leftArm, -swing_ * 0.8f);
  Turn(rightArm, swing_ * 0.8f);
}

}  // namespace art
