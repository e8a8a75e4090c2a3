#include "bus/BusStopTrigger.h"

#include "bus/Guidance.h"
#include "bus/ParkingCount.h"
#include "bus/PassengerAI.h"
#include "bus/RCC_Modifier.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleController.h"
#include "play/GameManager.h"

void BusStopTrigger::Start() {
  if (isRegisterFirstStop) guidance::Retarget(gameObject());
}

void BusStopTrigger::ResetDestination() {
  if (NextPoint) guidance::Retarget(*NextPoint);
}

void BusStopTrigger::CheckBusParked() {
  StartCoroutine(parking::Count(engine(), tempTime, isBusArrived, {}));
}

void BusStopTrigger::OnTriggerEnter(platform::Collider& other) {
  RCC_Modifier* bus = RCC_Modifier::OfCollider(other);
  if (!bus) return;
  tempTime = 0;
  parking::ResetBar();
  if (bus->DoorOpened) bus->CheckPassengerDestination();
  if (!isBusTerminal || GameManager::GameOver) return;
  if (RCC_Modifier::Instance && RCC_Modifier::Instance->rcc)
    RCC_Modifier::Instance->rcc->StopEngine();
  platform::Log::Info("Level Complete");
  if (GameManager::instance) GameManager::instance->LevelCompleted();
}

void BusStopTrigger::OnTriggerStay(platform::Collider& other) {
  if (isBusTerminal) return;
  RCC_Modifier* bus = RCC_Modifier::OfCollider(other);
  if (!bus) return;
  CheckBusParked();
  const bool standing = bus->rcc && bus->rcc->speed() < 1;
  if (!bus->DoorOpened || !standing || !isBusArrived) return;
  bus->busStop = this;
  for (auto& passenger : Passengers)
    if (passenger) passenger->isBus = true;
}

void BusStopTrigger::OnTriggerExit(platform::Collider& other) {
  if (isBusTerminal || !RCC_Modifier::OfCollider(other)) return;
  StopAllCoroutines();
  isBusArrived = false;
  tempTime = 0;
  parking::HideBar();
  bool retire = false;
  for (auto& passenger : Passengers) {
    if (!passenger) {
      retire = true;  // removed from the scene: gone as surely as one switched off
      continue;
    }
    passenger->isBus = false;
    if (!passenger->gameObject().activeInHierarchy()) retire = true;
  }
  if (retire) gameObject().SetActive(false);
}
