/*
 * Turns a parked bus into an offer of fuel, and a payment into a gradual refill. Each stay report
 * from a bus at or below 0.3 km/h starts one more count routine; together they push tempTime to
 * 100, and the one that gets there opens the fuel screen. PayServiceCharges then sets isPlayer,
 * which lets OnTriggerStay add fuel until the tank is full. Leaving the zone clears the payment,
 * the count and the arrival flag together.
 */
#include "bus/FuelStation.h"

#include "bus/ParkingCount.h"
#include "bus/RCC_Modifier.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleController.h"
#include "play/GameManager.h"
#include "services/AdmobNativeBanner.h"
#include "services/AdsManager.h"
#include "state/GameConfiguration.h"

namespace {

constexpr float kParkedSpeed = 0.3f;  // km/h

void Show(const platform::Handle<platform::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

}  // namespace

void FuelStation::OnTriggerEnter(platform::Collider& other) {
  if (!RCC_Modifier::OfCollider(other) || !RCC_Modifier::Instance) return;
  RCC_Modifier::Instance->fuelStation = gameObject();
}

void FuelStation::OnTriggerStay(platform::Collider& other) {
  RCC_Modifier* bus = RCC_Modifier::OfCollider(other);
  if (bus && bus->rcc && bus->rcc->speed() <= kParkedSpeed) CheckBusParked();
  // The bus alone advances a paid refill, once a tick however many of its colliders report:
  // passengers or traffic in the zone must not fill the tank faster.
  if (!isPlayer || !bus || !bus->rcc) return;
  const long tick = engine().time().physicsTicks;
  if (tick == refilledTick_) return;
  refilledTick_ = tick;
  platform::VehicleController& tank = *bus->rcc;
  // At refillSpeed 1 and a physics step of 0.02 s, a tick adds 0.02 units, so 10 missing units
  // take about 10 seconds.
  if (tank.fuelTank < tank.fuelTankCapacity)
    tank.fuelTank += refillSpeed * engine().time().fixedDeltaTime;
  if (tank.fuelTank >= tank.fuelTankCapacity) isPlayer = false;
}

void FuelStation::OnTriggerExit(platform::Collider& other) {
  if (!RCC_Modifier::OfCollider(other)) return;
  isPlayer = false;
  isBusArrived = false;
  tempTime = 0;
  // The count routines hold references to tempTime and isBusArrived, so one left running would go
  // on adding to the count just reset.
  StopAllCoroutines();
  parking::HideBar();
}

void FuelStation::CheckBusParked() {
  platform::Log::Info("ParkBus");
  StartCoroutine(parking::Count(engine(), tempTime, isBusArrived, [this] {
    if (RCC_Modifier::Instance) RCC_Modifier::Instance->fuelStation = gameObject();
    if (GameManager::instance) Show(GameManager::instance->FuelBuyScreen, true);
  }));
}

void FuelStation::PayServiceCharges() {
  const std::string& key = GameConfiguration::CoinsKey;
  const int coins = GameConfiguration::GetIntegerKeyValue(key);
  auto& level = GameManager::instance;
  // A balance equal to the charge is enough: 250 coins pay 250 and leave 0. With 249 nothing is
  // deducted.
  if (coins < ServiceCharges) {
    if (level) Show(level->WatchVideoScreen, true);
    return;
  }
  GameConfiguration::SetIntegerKeyValue(key, coins - ServiceCharges);
  isPlayer = true;
  if (level) Show(level->FuelBuyScreen, false);
  if (AdsManager::Instance && AdsManager::Instance->BigBanner)
    AdsManager::Instance->BigBanner->HideBanner();
}
