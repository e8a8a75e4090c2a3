// The hub of the player's bus, beside its vehicle controller: the doors, the passengers who
// boarded and the count on board, the fuel and passenger read-outs, and the references other
// parts of the level reach the bus through (guidance line, fuel station, vehicle controller).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class Animator;
class VehicleController;
}  // namespace platform

class BusStopTrigger;

class RCC_Modifier : public platform::Component {
 public:
  static inline platform::Handle<RCC_Modifier> Instance;

  platform::Handle<platform::Animator> _busAnimator;
  platform::Handle<platform::GameObject> PathObject;
  // Boarding order; never shrinks, so an entry may name a passenger that has gone.
  std::vector<platform::Handle<platform::GameObject>> PassengerRegistry;
  int TotalPassenger = 0;
  bool DoorOpened = false;
  std::vector<platform::Handle<platform::GameObject>> doors;  // passengers walk to the first
  platform::Handle<BusStopTrigger> busStop;
  platform::Handle<platform::GameObject> fuelStation;
  platform::Handle<platform::VehicleController> rcc;

  // Door control: toggles the "DoorOpen" animation parameter and follows it.
  void Doors();
  // One stop check for the passengers on board, from the first registered.
  void CheckPassengerDestination();
  // Writes the fuel amount to the HUD, rounded to a whole number.
  void Fuel();
  // Writes TotalPassenger to the HUD.
  void Passengers();

  // The hub behind a collider of the bus (tagged "Player"), or null for any other body.
  static RCC_Modifier* OfCollider(platform::Collider& collider);

  void Awake() override;
};
