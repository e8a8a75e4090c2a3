// The player's bus as the game sees it: named zones it drives into (fuel parking, mud, soap,
// the level's parking), traffic it hits, and an empty tank. Runs the pay-to-refuel offer,
// the soap wash, driver warnings, the HUD coin balance and the horn.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Label.h"

namespace platform {
class Camera;
class VehicleController;
}  // namespace platform

class BusHandler : public platform::Component {
 public:
  // Shared by every bus, re-armed whenever a bus is created.
  static inline bool Fuel = true;                // the empty-tank stop is armed
  static inline bool isFuelingAtStation = true;  // the fuel-parking offer is armed
  static inline bool Fuelfull = true;            // the tank-full notice is armed

  platform::Handle<platform::GameObject> helpButton;
  platform::Handle<platform::GameObject> LowFuelPanel;
  platform::Handle<platform::GameObject> refillImage;
  platform::Handle<platform::GameObject> fuelBuyPanel;
  platform::Handle<platform::GameObject> fuelTankFullPanel;
  platform::Handle<platform::GameObject> lowAmoutWatchadPanel;
  platform::Handle<platform::GameObject> NoInternetConnection;
  platform::Handle<platform::GameObject> Controls;  // the on-screen driving controls
  platform::Handle<platform::ui::Label> coinsTxt;
  platform::Handle<platform::ui::Label> Message;  // driver warnings
  platform::Handle<platform::GameObject> busPositionInStation;
  platform::MaterialRef busBodyMaterial;
  platform::TextureRef mudTexture;
  platform::TextureRef soapTexture;
  platform::Handle<platform::Camera> rccCamera;
  platform::Handle<platform::Camera> WashCamera;
  platform::Handle<platform::GameObject> MudWater;
  platform::Handle<platform::GameObject> clearWater;
  platform::Handle<platform::GameObject> WheelCollider;

  // The driver warning for a contact at this speed (km/h); null where the last text stays.
  static const char* WarningFor(float kmh);

  void FuelRefil();
  void NoFuelRefil();
  void PurchacseCoins();
  void PurchaseCoinsVideoComplete();
  void HornOn();
  void HornOff();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void OnCollisionEnter(const platform::Collision& contact) override;

 private:
  platform::VehicleController* FirstBus();
  platform::VehicleController* ActiveBus() const;
  float ActiveFuel() const;
  // Freezing holds the bus where it is: its physics body turns kinematic.
  void FreezeOwnBody(bool frozen);
  void RunSoapWash(platform::GameObject& soapPoint);
  void ReturnToDriving();
  void ShowWarning(const std::string& text);
  std::string LastWarning() const;
  void ShowEngineState(const platform::VehicleController* bus);

  platform::Routine RefillWait();
  platform::Routine VarsTrueWait();
  platform::Routine OnFuelStationtriggerWait();
  platform::Routine MessageWait();
  platform::Routine CompleteWait();
  platform::Routine SoapWait();

  platform::Handle<platform::VehicleController> firstBus_;
  int inFuelParking_ = 0;                   // fuel-parking zones the bus's colliders are in
  std::optional<bool> shownEngineRunning_;  // what the HUD's engine button shows
};
