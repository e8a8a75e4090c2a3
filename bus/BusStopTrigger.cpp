#include "bus/BusStopTrigger.h"

#include <cctype>

#include "bus/Guidance.h"
#include "bus/ParkingCount.h"
#include "bus/PassengerAI.h"
#include "bus/RCC_Modifier.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleController.h"
#include "play/GameManager.h"
#include "play/UiController.h"

namespace {

constexpr float kStandingSpeed = 1;  // km/h, as boarding asks

bool Standing(const RCC_Modifier& bus) {
  return bus.rcc && bus.rcc->speed() < kStandingSpeed;
}

// "BusStop2" reads "Bus Stop 2" on screen.
std::string Spoken(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const unsigned char before = i ? static_cast<unsigned char>(name[i - 1]) : ' ';
    const bool newWord =
        (std::isupper(c) && std::islower(before)) || (std::isdigit(c) && std::isalpha(before));
    if (newWord) out += ' ';
    out += name[i];
  }
  return out;
}

}  // namespace

void BusStopTrigger::Start() {
  if (isRegisterFirstStop) guidance::Retarget(gameObject());
}

void BusStopTrigger::ResetDestination() {
  if (NextPoint) guidance::Retarget(*NextPoint);
}

void BusStopTrigger::CheckBusParked() {
  StartCoroutine(parking::Count(engine(), tempTime, isBusArrived, {}, [] {
    return RCC_Modifier::Instance && Standing(*RCC_Modifier::Instance);
  }));
}

// The whole way back to the first stop: a stop that retired out of turn does not excuse one
// before it.
bool BusStopTrigger::inTurn() const {
  for (const BusStopTrigger* before = previousStop.get(); before;
       before = before->previousStop.get())
    if (!before->served()) return false;
  return true;
}

void BusStopTrigger::SayWhereToGo() const {
  const BusStopTrigger* due = nullptr;  // the earliest stop not yet served
  for (const BusStopTrigger* before = previousStop.get(); before;
       before = before->previousStop.get())
    if (!before->served()) due = before;
  if (!due || !UiController::instance) return;
  UiController::instance->ShowWarning("Not this stop yet: drive to " +
                                      Spoken(due->gameObject().name()) + " first");
}

void BusStopTrigger::OnTriggerEnter(platform::Collider& other) {
  RCC_Modifier* bus = RCC_Modifier::OfCollider(other);
  if (!bus) return;
  tempTime = 0;
  parking::ResetBar();
  if (bus->DoorOpened) bus->CheckPassengerDestination();
  if (!inTurn()) SayWhereToGo();
  // Out of turn the terminal is just a kerb: holding the pedal to it must not end the level.
  if (!isBusTerminal || GameManager::GameOver || !inTurn()) return;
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
  if (!bus->DoorOpened || !Standing(*bus) || !isBusArrived) return;
  bus->busStop = this;
  if (inTurn()) served_ = true;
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
  // A retiring stop has nobody left to serve: it counts as served, so the route goes on.
  if (retire) served_ = true;
  // The guidance moves on once, when the bus leaves the stop it has served in turn.
  if (served_ && !movedOn_ && inTurn()) {
    movedOn_ = true;
    ResetDestination();
  }
  if (retire) gameObject().SetActive(false);
}
