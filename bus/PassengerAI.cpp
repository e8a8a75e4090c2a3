/*
 * Takes one passenger from waiting to boarded and counts its stops. Once isBus is set, the next
 * FixedUpdate turns it into a single walk order, and touching the bus registers the passenger
 * there. The bus's stop check then calls CheckDestinationPoint through that registry.
 */
#include "bus/PassengerAI.h"

#include "bus/RCC_Modifier.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"

void PassengerAI::Awake() {
  animator_ = gameObject().GetComponent<platform::Animator>();
  agent_ = gameObject().GetComponent<platform::NavMeshAgent>();
  if (agent_) agent_->speed = 0;  // stands at its stop until called
}

void PassengerAI::OnEnable() {
  destinationStop = engine().random().Range(1, 4);
  StopCount = 0;
  bus_ = engine().FindObjectOfType<RCC_Modifier>();
  busDoor = bus_ && !bus_->doors.empty() ? bus_->doors.front() : nullptr;
  onBus = false;
}

void PassengerAI::FixedUpdate() {
  if (!isBus) return;
  if (agent_) {
    agent_->speed = wSpeed;
    if (busDoor) agent_->SetDestination(busDoor->transform().position());
  }
  if (animator_) animator_->SetFloat("speed", 1);
  // Makes the order one-shot: the target is the door's position at this tick and does not follow a
  // bus that moves later.
  isBus = false;
}

void PassengerAI::OnTriggerEnter(platform::Collider& other) {
  // Keeps a second collider of the bus from registering and counting the same passenger twice.
  if (onBus) return;
  RCC_Modifier* bus = RCC_Modifier::OfCollider(other);
  if (!bus) return;
  bus_ = bus;
  if (busDoor) gameObject().SetParent(busDoor.get());
  bus->PassengerRegistry.push_back(gameObject());
  bus->TotalPassenger += 1;
  bus->Passengers();
  onBus = true;
}

void PassengerAI::CheckDestinationPoint() {
  if (onBus) {
    // StopCount passes each value once, so the passenger is taken off the count at a single check.
    if (StopCount == destinationStop && bus_) {
      bus_->TotalPassenger -= 1;
      bus_->Passengers();
    }
    ++StopCount;
  }
  platform::Log::Info("Bus Stop Checked ");
}
