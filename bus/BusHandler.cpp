/*
 * Turns zone entries, traffic hits and an empty tank into panels, warnings, refuelling and the
 * soap wash. Callbacks and button handlers start the work, and coroutines carry the parts that
 * wait. Three static flags keep an offer or stop from repeating; Awake, a finished refill and the
 * wait after a refusal arm them again. Fuel is filled on the first bus in the scene, parking and
 * the wash go by the active player vehicle, and FreezeOwnBody acts on this object's body, so the
 * code relies on these being the same bus.
 */
#include "bus/BusHandler.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleController.h"
#include "play/GameManager.h"
#include "play/UiController.h"
#include "state/GameConfiguration.h"

namespace {

constexpr int kRefillCost = 100;  // coins
constexpr float kRefilledFuel = 100;
constexpr float kRefillWait = 3;         // seconds
constexpr float kFuelParkingLevel = 90;  // offer below, tank-full notice above
constexpr float kFuelPanelDelay = 2;
constexpr float kRearmDelay = 5;
constexpr float kWarningTime = 2;
constexpr float kSoapStage = 6;
constexpr float kParkingCompleteDelay = 2;
constexpr int kCoinsVideoReward = 100;

// The balance is read from the stored configuration on each call; no copy is kept here that could
// go stale.
int Coins() {
  return GameConfiguration::GetIntegerKeyValue(GameConfiguration::CoinsKey);
}

// A negative amount spends. Nothing here stops the balance at 0, so a caller that spends must
// check it first, as FuelRefil does.
void AddCoins(int amount) {
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::CoinsKey, Coins() + amount);
}

// An unset handle is skipped, so a scene may leave out panels it does not use.
void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Enable(const platform::Handle<platform::Camera>& camera, bool on) {
  if (camera) camera->SetEnabled(on);
}

}  // namespace

// Bands are open at 60, 90 and 120: 59 km/h gets the licence text, 60 gets null, 61 the next text.
// The texts are literals, so the pointer stays valid.
const char* BusHandler::WarningFor(float kmh) {
  if (kmh <= 30) return "Easy! Easy! Drive carefully";
  if (kmh > 30 && kmh < 60) return "Ahhhh... who gave you license to drive?";
  if (kmh > 60 && kmh < 90) return "Hey Mister! do you want to kill us?";
  if (kmh > 90 && kmh < 120) return "Is police chasing you? why are you driving so carelessly";
  if (kmh > 120 && kmh < 150) return "Have you broken any jail or what? Please drive carefully";
  return nullptr;
}

// The flags are static and outlive a scene. Without this, an offer used up in one level would stay
// off in the next.
void BusHandler::Awake() {
  Fuel = true;
  isFuelingAtStation = true;
  Fuelfull = true;
}

void BusHandler::Update() {
  if (coinsTxt) coinsTxt->text = platform::ToText(Coins());
  platform::VehicleController* bus = FirstBus();
  ShowEngineState(bus);
  // The tank clamps at 0, so an empty tank reads exactly 0.
  if (!bus || bus->fuelTank != 0 || !Fuel) return;
  // Runs once per empty tank: clearing Fuel below makes the check above return on later frames.
  FreezeOwnBody(true);
  Show(Controls, false);
  Show(helpButton, true);
  Fuel = false;
}

// The HUD's engine button follows the engine: off when it is stopped or the tank has run dry.
void BusHandler::ShowEngineState(const platform::VehicleController* bus) {
  if (!bus || !UiController::instance) return;
  const bool running = bus->engineRunning && bus->fuelTank > 0;
  // The optional starts empty, so the first state is sent whatever it is; after that only changes
  // are. With no HUD yet, nothing is recorded and the state goes out once one appears.
  if (shownEngineRunning_ && *shownEngineRunning_ == running) return;
  shownEngineRunning_ = running;
  UiController::instance->CheckEngine(running);
}

void BusHandler::FuelRefil() {
  // Exactly 100 coins is enough and leaves 0. With fewer, the panel opens and the bus stays as it
  // was.
  if (Coins() < kRefillCost) {
    Show(lowAmoutWatchadPanel, true);
    return;
  }
  // Charged with the check: coins spent during the wait must not take the balance below 0.
  AddCoins(-kRefillCost);
  Show(helpButton, false);
  Show(LowFuelPanel, false);
  Show(fuelBuyPanel, false);
  Show(refillImage, true);
  StartCoroutine(RefillWait());
}

platform::Routine BusHandler::RefillWait() {
  co_await platform::WaitForSeconds(kRefillWait);
  // The tank is filled before Fuel is armed below; the other way round, an Update in between could
  // stop the bus again.
  if (auto* bus = FirstBus()) bus->fuelTank = kRefilledFuel;
  Show(refillImage, false);
  FreezeOwnBody(false);
  Show(Controls, true);
  isFuelingAtStation = true;
  Fuel = true;
  Fuelfull = true;
}

// The driver gets the bus back at once, but the flags wait 5 seconds. Armed right away, an empty
// tank would freeze the bus again on the next Update.
void BusHandler::NoFuelRefil() {
  Show(Controls, true);
  FreezeOwnBody(false);
  StartCoroutine(VarsTrueWait());
}

platform::Routine BusHandler::VarsTrueWait() {
  co_await platform::WaitForSeconds(kRearmDelay);
  Fuelfull = true;
  Fuel = true;
  isFuelingAtStation = true;
}

void BusHandler::PurchacseCoins() {
  if (engine().application().internetReachability() == platform::Reachability::NotReachable)
    Show(NoInternetConnection, true);
}

void BusHandler::PurchaseCoinsVideoComplete() {
  AddCoins(kCoinsVideoReward);
  platform::Log::Info("PurchaseCoinsVideoComplete");
}

void BusHandler::HornOn() {
  // Looked up at each press; a bus without an audio source stays silent.
  if (auto* horn = gameObject().GetComponent<platform::AudioSource>()) horn->Play();
}

void BusHandler::HornOff() {
  if (auto* horn = gameObject().GetComponent<platform::AudioSource>()) horn->Stop();
}

void BusHandler::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& zone = other.gameObject();
  const std::string& name = zone.name();
  // Counted before the offer is decided, because the delayed offer asks whether the bus is still
  // inside. A count, not a flag, copes with several colliders entering.
  if (name == "FuelParking") ++inFuelParking_;
  // Both comparisons are strict: 89 gets the offer, 91 the tank-full notice, exactly 90 neither.
  // Without an active bus the fuel reads 0 and counts as low.
  if (name == "FuelParking" && ActiveFuel() < kFuelParkingLevel && isFuelingAtStation) {
    // Disarmed before the wait, so a second collider entering does not start a second offer.
    isFuelingAtStation = false;
    StartCoroutine(OnFuelStationtriggerWait());
  } else if (name == "FuelParking" && ActiveFuel() > kFuelParkingLevel && isFuelingAtStation &&
             Fuelfull) {
    FreezeOwnBody(true);
    Show(fuelTankFullPanel, true);
  } else if (name == "MudPoint") {
    if (busBodyMaterial) busBodyMaterial->mainTexture = mudTexture;
    ShowWarning("Ooopppssss Bus got Dirty");
  } else if (name == "MudOn") {
    Show(MudWater, true);
  } else if (name == "SoapPoint") {
    RunSoapWash(zone);
  } else if (name == "LevelParking") {
    StartCoroutine(CompleteWait());
  }
}

void BusHandler::OnTriggerExit(platform::Collider& other) {
  const std::string& name = other.gameObject().name();
  if (name == "FuelParking") {
    // Leaving disarms the tank-full notice until a refill, a refusal or a new bus arms it again.
    Fuelfull = false;
    // An exit with no counted entry must not take the count below 0, or a later entry would read
    // as outside.
    inFuelParking_ = std::max(0, inFuelParking_ - 1);
  }
  if (name == "MudOn") Show(MudWater, false);
}

platform::Routine BusHandler::OnFuelStationtriggerWait() {
  co_await platform::WaitForSeconds(kFuelPanelDelay);
  // Driven on meanwhile: no offer, and the next fuel parking may make one.
  if (inFuelParking_ == 0) {
    isFuelingAtStation = true;
    co_return;
  }
  // From here the bus is held until a refill ends or NoFuelRefil lets it go.
  FreezeOwnBody(true);
  Show(fuelBuyPanel, true);
  Show(Controls, false);
}

platform::Routine BusHandler::CompleteWait() {
  co_await platform::WaitForSeconds(kParkingCompleteDelay);
  // Looked up after the wait, since the level may have ended meanwhile; a game already over is not
  // completed.
  auto* level = engine().FindObjectOfType<GameManager>();
  if (level && !GameManager::GameOver) level->LevelCompleted();
}

void BusHandler::OnCollisionEnter(const platform::Collision& contact) {
  if (!contact.gameObject) return;
  const platform::GameObject& body = *contact.gameObject;
  if (!body.CompareTag("Hit") && !body.CompareTag("TrafficCar")) return;
  // With no active bus the speed counts as 0, which gives the mildest text.
  platform::VehicleController* bus = ActiveBus();
  // The speed the bus hit at, not what is left of it after the crash.
  const char* text = WarningFor(bus ? bus->tickStartSpeed() : 0);
  // At the band edges and from 150 km/h the last text is shown again.
  ShowWarning(text ? std::string(text) : LastWarning());
}

// Reads the HUD line first because ShowWarning writes there first; the label is the fallback, then
// an empty text.
std::string BusHandler::LastWarning() const {
  const auto* hud = UiController::instance.get();
  if (hud && hud->WarningTxt) return hud->WarningTxt->text;
  return Message ? Message->text : std::string();
}

// The HUD's one warning line carries the driver's warnings where the level has one.
void BusHandler::ShowWarning(const std::string& text) {
  // Empty text is kept from the HUD and takes the label's path instead.
  if (UiController::instance && !text.empty()) {
    UiController::instance->ShowWarning(text);
    return;
  }
  if (Message) Message->text = text;
  StartCoroutine(MessageWait());
}

platform::Routine BusHandler::MessageWait() {
  // Only the widget hides, so the HUD layout around it stays.
  if (Message) Message->SetEnabled(true);
  co_await platform::WaitForSeconds(kWarningTime);
  if (Message) Message->SetEnabled(false);
}

void BusHandler::RunSoapWash(platform::GameObject& soapPoint) {
  soapPoint.SetActive(false);  // the wash happens once
  if (auto* bus = ActiveBus()) {
    // Engine and body are stopped before the bus is moved into the station, so it does not drive
    // on during the wash.
    bus->engineRunning = false;
    bus->Freeze();
  }
  if (busPositionInStation) transform().SetPosition(busPositionInStation->transform().position());
  Show(WheelCollider, false);
  Enable(rccCamera, false);
  Enable(WashCamera, true);
  Show(Controls, false);
  StartCoroutine(SoapWait());
}

// The soap texture goes on after 6 seconds; the water stops and driving resumes after 12.
platform::Routine BusHandler::SoapWait() {
  Show(clearWater, true);
  co_await platform::WaitForSeconds(kSoapStage);
  if (busBodyMaterial) busBodyMaterial->mainTexture = soapTexture;
  co_await platform::WaitForSeconds(kSoapStage);
  Show(clearWater, false);
  ReturnToDriving();
}

// Undoes the wash view and the freeze; the clean texture stays.
void BusHandler::ReturnToDriving() {
  Enable(WashCamera, false);
  Enable(rccCamera, true);
  Show(WheelCollider, true);
  Show(Controls, true);
  // Asked for again, as the active bus may have changed or gone during the wash.
  if (auto* bus = ActiveBus()) {
    bus->StartEngine();
    bus->Release();
  }
}

platform::VehicleController* BusHandler::FirstBus() {
  // Looked up once and kept while it lives: a scan of the scene every frame costs more than
  // the rest of this component.
  if (!firstBus_) firstBus_ = platform::VehicleController::FirstInScene(engine());
  return firstBus_.get();
}

platform::VehicleController* BusHandler::ActiveBus() const {
  return platform::VehicleController::activePlayerVehicle.get();
}

// Callers cannot tell a missing bus from an empty tank: both read 0.
float BusHandler::ActiveFuel() const {
  platform::VehicleController* bus = ActiveBus();
  return bus ? bus->fuelTank : 0;
}

// Does nothing on an object without a Rigidbody.
void BusHandler::FreezeOwnBody(bool frozen) {
  if (auto* body = gameObject().GetComponent<platform::Rigidbody>()) body->isKinematic = frozen;
}
