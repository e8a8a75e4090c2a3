// A fuel station: the bus parks, the level's fuel screen offers a refill for coins, and after
// paying the tank fills gradually while the bus stays in the zone.
#pragma once

#include "platform/core/Component.h"

class FuelStation : public platform::Component {
 public:
  int ServiceCharges = 250;  // coins
  bool isPlayer = false;     // paid: refilling while the bus stays
  bool isBusArrived = false;
  float refillSpeed = 1;  // fuel units per second of physics time

  // Pays for a refill from the coin balance; called by the level's fuel screen.
  void PayServiceCharges();
  // Starts one routine of the parking count.
  void CheckBusParked();

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  float tempTime = 0;       // the parking count
  long refilledTick_ = -1;  // the physics tick the refill last advanced in
};
