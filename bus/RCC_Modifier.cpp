/*
 * Ties together the bus's door animation, its boarding list and its HUD texts. Awake publishes
 * Instance and finds the components on its own object; the door and HUD methods do nothing when
 * what they need is absent. Boarding passengers add themselves to PassengerRegistry, change
 * TotalPassenger and then call Passengers to refresh the text.
 */
#include "bus/RCC_Modifier.h"

#include <cmath>

#include "bus/PassengerAI.h"
#include "platform/animation/Animator.h"
#include "platform/core/Text.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleController.h"
#include "play/GameManager.h"

namespace {
const std::string kDoorParameter = "DoorOpen";
}

void RCC_Modifier::Awake() {
  Instance = this;
  _busAnimator = gameObject().GetComponent<platform::Animator>();
  rcc = gameObject().GetComponent<platform::VehicleController>();
}

void RCC_Modifier::Doors() {
  if (!_busAnimator) return;
  // The new state is derived from the animator's parameter, so DoorOpened is brought back in line
  // with it on each toggle.
  const bool open = !_busAnimator->GetBool(kDoorParameter);
  _busAnimator->SetBool(kDoorParameter, open);
  DoorOpened = open;
}

void RCC_Modifier::CheckPassengerDestination() {
  for (const auto& entry : PassengerRegistry) {
    auto* passenger = entry ? entry->GetComponent<PassengerAI>() : nullptr;
    if (!passenger || !passenger->onBus) return;
    passenger->CheckDestinationPoint();
  }
}

void RCC_Modifier::Fuel() {
  if (!GameManager::instance || !GameManager::instance->fuelText || !rcc) return;
  // lround rounds halves away from zero: 42.5 shows as 43, 42.4 as 42.
  GameManager::instance->fuelText->text =
      platform::ToText(static_cast<long>(std::lround(rcc->fuelTank)));
}

void RCC_Modifier::Passengers() {
  if (!GameManager::instance || !GameManager::instance->PassengersText) return;
  GameManager::instance->PassengersText->text = platform::ToText(TotalPassenger);
}

RCC_Modifier* RCC_Modifier::OfCollider(platform::Collider& collider) {
  platform::GameObject& body = collider.gameObject();
  // A tagged body with no RCC_Modifier on it or above it also gives null.
  return body.CompareTag("Player") ? body.GetComponentInParent<RCC_Modifier>() : nullptr;
}
