/*
 * Carries out enabling, tick opt-out and timing for components. SetEnabled uses live_ to keep
 * OnEnable and OnDisable strictly paired, while routines and delayed calls are handed to the
 * engine with this component as their owner, so they can be cancelled together.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

bool Component::isActiveAndEnabled() const {
  return !removed_ && enabled_ && object_->activeInHierarchy() && !object_->removed();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before Awake, or after removal, only the flag is recorded and no hook runs.
  if (removed_ || !awakened_) return;
  if (on && !live_ && object_->activeInHierarchy()) {
    // Set before the hook, so a SetEnabled(false) made inside OnEnable finds live_ true and runs
    // OnDisable.
    live_ = true;
    OnEnable();
  } else if (!on && live_) {
    live_ = false;
    OnDisable();
  }
}

// Reached only when a class does not override it; the call clears this tick's bit. A class with
// just Update goes from 7 to 2 once the other two base versions have run.
void Component::FixedUpdate() {
  ticks_ &= ~kFixed;
}
void Component::Update() {
  ticks_ &= ~kFrame;
}
void Component::LateUpdate() {
  ticks_ &= ~kLate;
}

void Component::TickOnlyIfSeen() {
  if (!engine().seen()) ticks_ = 0;
}
void Component::TickOnlyIfHeard() {
  if (!engine().heard()) ticks_ = 0;
}
void Component::TickOnlyIfSeenOrHeard() {
  if (!engine().seen() && !engine().heard()) ticks_ = 0;
}

RoutineId Component::StartCoroutine(Routine routine) {
  // enabled_ is not asked: a disabled component on an active object can still start routines.
  if (removed_ || !object_->activeInHierarchy()) {
    Log::Warning("Routine not started: object '" + object_->name() + "' is inactive");
    return {};
  }
  return engine().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  engine().StopRoutine(id);
}
void Component::StopAllCoroutines() {
  engine().StopRoutines(*this);
}
bool Component::IsRunning(RoutineId id) const {
  return engine().RoutineRunning(id);
}

void Component::Invoke(std::function<void()> call, float delay) {
  engine().AddDelayedCall(*this, std::move(call), delay, -1);
}

void Component::InvokeRepeating(std::function<void()> call, float delay, float interval) {
  engine().AddDelayedCall(*this, std::move(call), delay, interval);
}

void Component::CancelInvoke() {
  engine().CancelDelayedCalls(*this);
}
bool Component::IsInvoking() const {
  return engine().HasDelayedCalls(*this);
}

}  // namespace platform
