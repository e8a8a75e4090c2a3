/*
 * Passes trigger events on by tag: the three callbacks differ in the list they give to Relay,
 * which fires it when the other object carries TargetTag.
 */
#include "menus/Spinner/ItemTrigger.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Spinner {

void ItemTrigger::DestroyObject(platform::GameObject& object) {
  // The object may be gone before the half second is up, so a handle is captured and tested, not
  // the reference.
  platform::Handle<platform::GameObject> target = object;
  Invoke(
      [this, target] {
        if (target) engine().Destroy(*target);
      },
      0.5f);
}

void ItemTrigger::OnTriggerEnter(platform::Collider& other) {
  Relay(other, onTriggerEnter);
}
void ItemTrigger::OnTriggerStay(platform::Collider& other) {
  Relay(other, onTriggerStay);
}
void ItemTrigger::OnTriggerExit(platform::Collider& other) {
  Relay(other, onTriggerExit);
}

void ItemTrigger::Relay(platform::Collider& other, const platform::EventList& events) {
  if (other.gameObject().CompareTag(TargetTag)) events.Invoke();
}

}  // namespace Spinner
