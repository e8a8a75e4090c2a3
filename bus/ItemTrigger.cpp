/*
 * Passes zone events on to the scene-bound event lists, filtered by TargetTag.
 */
#include "bus/ItemTrigger.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

void ItemTrigger::OnTriggerEnter(platform::Collider& other) {
  platform::Handle<platform::GameObject> body = other.gameObject();
  if (!body->CompareTag(TargetTag)) return;
  EnterEvent.Invoke();
  // The event may have removed the body already.
  if (deActivate && body) body->SetActive(false);
}

void ItemTrigger::OnTriggerStay(platform::Collider& other) {
  if (other.gameObject().CompareTag(TargetTag)) StayEvent.Invoke();
}

void ItemTrigger::OnTriggerExit(platform::Collider& other) {
  if (other.gameObject().CompareTag(TargetTag)) ExitEvent.Invoke();
}

void ItemTrigger::DeActivate(platform::GameObject& obj) {
  obj.SetActive(false);
}

void ItemTrigger::DestroyObject(platform::GameObject& obj) {
  // Captures a handle instead of the reference, so an object that is already gone when the 0.5 s
  // are over is skipped.
  platform::Handle<platform::GameObject> target = obj;
  Invoke(
      [this, target] {
        if (target) engine().Destroy(*target);
      },
      0.5f);
}

// Applies from the next trigger event on: a body that entered under the old tag no longer raises
// StayEvent or ExitEvent.
void ItemTrigger::SetTargetTag(const std::string& tag) {
  TargetTag = tag;
}
