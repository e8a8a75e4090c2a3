/*
 * Invokes one event list on enable and the other on disable.
 */
#include "bus/AutoCallEvent.h"

void AutoCallEvent::OnEnable() {
  ActivatedEvent.Invoke();
}

void AutoCallEvent::OnDisable() {
  DeactivatedEvent.Invoke();
}
