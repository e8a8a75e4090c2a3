// A bus stop: a zone where the bus parks (the parking count fills the HUD bar), the waiting
// passengers are called to the open door, and passengers on board count the stop. Stops are
// served in the route's order: the guidance moves on from a stop once it has been served, and
// the terminal completes the level only once every stop before it has been served.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class PassengerAI;

class BusStopTrigger : public platform::Component {
 public:
  platform::Handle<platform::GameObject> NextPoint;  // optional: where the guidance goes next
  platform::Handle<BusStopTrigger> previousStop;     // optional: served before this one
  std::vector<platform::Handle<PassengerAI>> Passengers;
  bool isRegisterFirstStop = false;
  bool isBusArrived = false;
  bool isBusTerminal = false;

  // Starts one routine of the parking count.
  void CheckBusParked();
  // Moves the guidance line on to NextPoint, when there is one.
  void ResetDestination();
  // The bus has stood here in turn with its doors open after the parking bar filled, or the
  // stop has retired with its passengers gone.
  bool served() const { return served_; }
  // Every stop before this one has been served.
  bool inTurn() const;

  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void SayWhereToGo() const;

  float tempTime = 0;  // the parking count
  bool served_ = false;
  bool movedOn_ = false;  // the guidance has left this stop for NextPoint
};
