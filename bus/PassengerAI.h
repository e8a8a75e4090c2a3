// A waiting passenger: stands at its stop until called, walks to the bus's door over the
// navigation mesh, boards on touching the bus, and leaves the count after its own number of
// stops.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class Animator;
class NavMeshAgent;
}  // namespace platform

class RCC_Modifier;

class PassengerAI : public platform::Component {
 public:
  int destinationStop = 0;  // stops to ride, drawn from 1 to 3 at each activation
  int StopCount = 0;
  float wSpeed = 3;    // walking speed, world units per second
  bool isBus = false;  // called by the stop; taken up on the next physics tick
  bool onBus = false;
  platform::Handle<platform::GameObject> busDoor;

  // One stop check: counts the stop and leaves the count at its own stop.
  void CheckDestinationPoint();

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  platform::Handle<platform::Animator> animator_;
  platform::Handle<platform::NavMeshAgent> agent_;
  platform::Handle<RCC_Modifier> bus_;
};
