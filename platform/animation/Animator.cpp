/*
 * Stores animation parameters and limb goals by name or index, and moves playback on when the
 * animation system calls Advance. Awake and OnDestroy enter and remove the animator from that
 * system's list.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {
namespace {

// A name that was never set gives the fallback and is not added to the map.
template <class Map, class T>
T Lookup(const Map& map, const std::string& name, T fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

bool Animator::GetBool(const std::string& name) const {
  return Lookup(bools_, name, false);
}
float Animator::GetFloat(const std::string& name) const {
  return Lookup(floats_, name, 0.0f);
}
int Animator::GetInteger(const std::string& name) const {
  return Lookup(ints_, name, 0);
}
bool Animator::GetTrigger(const std::string& name) const {
  return Lookup(triggers_, name, false);
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::Advance(float scaledDelta) {
  // Runs even without the IK pass: 0.02 seconds at speed 1.5 adds 0.03.
  playbackTime_ += scaledDelta * speed;
  if (!ikPass) return;
  // Those there now: a handler may add components to the object (removals wait for the frame's
  // end, so the first ones stay where they are).
  const auto& components = gameObject().components();
  const std::size_t count = components.size();
  Handle<Animator> self(this);
  for (std::size_t i = 0; i < count; ++i) {
    // Checked before each call, since a handler may have destroyed or disabled this animator.
    if (!self || !isActiveAndEnabled()) return;
    Component* c = components[i].get();
    // A destroyed component can still be in the list until the frame ends.
    if (c->alive()) c->OnAnimatorIK(0);
  }
}

void Animator::Awake() {
  engine().system<AnimationSystem>().Register(*this);
}

void Animator::OnDestroy() {
  engine().system<AnimationSystem>().Unregister(*this);
}

}  // namespace platform
