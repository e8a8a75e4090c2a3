// Base of every game component. The engine calls the hooks below; this header is the contract
// of when each runs and what exists then.
//
// Components are added to a scene object with GameObject::AddComponent<T>(). Inside a creation
// batch (a scene builder, or Engine::Build()) the creation hooks wait until the batch ends, so
// that authored fields and sibling components are all in place when Awake runs.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;
class Collider2D;

// Starts a cache line: a ticking component's own first fields share the base's line.
class alignas(64) Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;  // inline, in GameObject.h
  Engine& engine() const { return *engine_; }

  bool enabled() const { return enabled_; }
  // Runs OnEnable / OnDisable when the object is active in the hierarchy.
  void SetEnabled(bool on);
  // The object is active in the hierarchy, this component is enabled and not removed.
  bool isActiveAndEnabled() const;

  // ---- Hooks ----
  // Creation: once, the first time the object is active in the hierarchy after the component
  // was added (at the end of the creation batch, or at the activation of an inactive object).
  // Sibling components and authored fields are in place; Start of others has not run.
  virtual void Awake() {}
  // Every activation: right after Awake, and each time the component or its object becomes
  // active again. Parents are activated before their children.
  virtual void OnEnable() {}
  // First activation: once, before the first physics or frame tick this component takes part
  // in, in the frame after it was awakened (or the current one, when awakened before its
  // ticks). Every component awakened in the same batch has run Awake and OnEnable by then.
  virtual void Start() {}
  // Physics tick: every fixed step (0.02 s of scaled time) before the physics world steps.
  // None run while the time scale is 0. Ticking is opt-in: the base versions mark the
  // component as not ticking, so override only what is used and never call the base version.
  virtual void FixedUpdate();
  // Frame tick: once per frame, after the physics ticks of that frame.
  virtual void Update();
  // Late tick: once per frame, after frame ticks, timed routines and delayed calls.
  virtual void LateUpdate();
  // Deactivation: the component or its object stops being active (removal included). The
  // object's timed routines have been stopped when deactivation comes from the object.
  virtual void OnDisable() {}
  // Removal: once, at the end of the frame in which the component, its object or its scene
  // was removed, after OnDisable. Handles to it already test false.
  virtual void OnDestroy() {}
  // Trigger reports, sent to every component of the object that owns the collider involved,
  // after the physics step: enter and exit once, stay once per physics tick in between.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // Contact reports between solid bodies, after the physics step.
  virtual void OnCollisionEnter(const Collision& /*contact*/) {}
  virtual void OnCollisionExit(const Collision& /*contact*/) {}
  // A 2D trigger area was entered, after the 2D physics step.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  // Inverse-kinematics pass of an animation controller on this object, once per frame.
  virtual void OnAnimatorIK(int /*layer*/) {}

  // ---- Timed routines ----
  // Runs the routine now up to its first wait. Ignored (and logged) while the object is
  // inactive, as an inactive object runs no routines.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  bool IsRunning(RoutineId id) const;

  // ---- Delayed and repeating calls (scaled time) ----
  // Not stopped by StopAllCoroutines nor by deactivation; removed with the component.
  void Invoke(std::function<void()> call, float delay);
  void InvokeRepeating(std::function<void()> call, float delay, float interval);
  void CancelInvoke();
  bool IsInvoking() const;

 protected:
  // For a component that serves only the eye (or only the ear): in a run that nobody sees
  // (hears) its physics, frame and late ticks stop for good, as if it had none. Call from Awake
  // or Start.
  void TickOnlyIfSeen();
  void TickOnlyIfHeard();
  void TickOnlyIfSeenOrHeard();

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;
  enum Tick : std::uint8_t { kFixed = 1, kFrame = 2, kLate = 4 };

  // Ticks only when started and live, and not removed: the same as started and
  // isActiveAndEnabled(), without a look at the object.
  bool ticking() const { return started_ && live_ && !removed_; }

  GameObject* object_ = nullptr;
  Engine* engine_ = nullptr;  // kept here, as frame ticks ask for it all the time
  // Bits, so that the base ends short of a cache line and a component's own first fields
  // share the base's line.
  bool enabled_ : 1 = true;
  bool awakened_ : 1 = false;
  bool live_ : 1 = false;  // OnEnable has run, and OnDisable not since
  bool started_ : 1 = false;
  bool removed_ : 1 = false;
  std::uint8_t ticks_ = kFixed | kFrame | kLate;
  std::uint32_t order_ = 0;                     // when it was added: tick lists keep this order
  std::uint32_t routines_ = ~std::uint32_t{0};  // the scheduler's lists of this one's own
  std::uint32_t calls_ = ~std::uint32_t{0};
};

}  // namespace platform
