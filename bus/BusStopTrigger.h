// A bus stop: a zone where the bus parks (the parking count fills the HUD bar), the waiting
// passengers are called to the open door, and passengers on board count the stop. The terminal
// stop completes the level.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class PassengerAI;

class BusStopTrigger : public platform::Component {
 public:
  platform::Handle<platform::GameObject> NextPoint;  // optional: where the guidance goes next
  std::vector<platform::Handle<PassengerAI>> Passengers;
  bool isRegisterFirstStop = false;
  bool isBusArrived = false;
  bool isBusTerminal = false;

  // Starts one routine of the parking count.
  void CheckBusParked();
  // Moves the guidance line on to NextPoint, when there is one.
  void ResetDestination();

  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  float tempTime = 0;  // the parking count
};
