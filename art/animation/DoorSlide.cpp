/*
 * Each update steps an openness between 0 and 1 towards what the animator's flag asks for and
 * places the leaf from that one number, so a door reversed halfway turns back from where it is.
 */
#include "art/animation/DoorSlide.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace art {

namespace {

constexpr float kOutShare = 0.2f;  // of the way spent stepping out before sliding

float Ease(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

void DoorSlide::Awake() {
  TickOnlyIfSeen();
}

void DoorSlide::Update() {
  const bool wantOpen = animator && animator->GetBool(parameter);
  const float step = engine().time().deltaTime / std::max(duration, 0.01f);
  const float was = openness_;
  openness_ = std::clamp(openness_ + (wantOpen ? step : -step), 0.0f, 1.0f);
  if (openness_ == was && placed_) return;  // shut or open and already there
  placed_ = true;
  // At openness 0.2 the step out is complete and the slide is still 0; at 0.6 the slide is at
  // Ease(0.5) = 0.5.
  const float out = Ease(std::min(1.0f, openness_ / kOutShare));
  const float along = Ease(std::max(0.0f, (openness_ - kOutShare) / (1 - kOutShare)));
  const platform::Vec3 move = open - closed;
  transform().SetLocalPosition(closed + platform::Vec3{move.x * out, move.y * out, move.z * along});
}

}  // namespace art
