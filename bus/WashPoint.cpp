/*
 * Runs a timed wash in the zone, then switches itself off and moves the guidance on. isPlayer
 * marks a running wash: entering with enough coins or paying sets it, and OnTriggerStay then adds
 * physics time to washProgress until washTime is reached. Alongside, stay reports from the bus
 * feed the shared parking count, which opens the wash screen when it completes. Leaving the zone
 * cancels an unfinished wash and resets both counters.
 */
#include "bus/WashPoint.h"

#include "bus/AutoRotate.h"
#include "bus/Guidance.h"
#include "bus/ParkingCount.h"
#include "bus/RCC_Modifier.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "play/GameManager.h"
#include "services/AdmobNativeBanner.h"
#include "services/AdsManager.h"
#include "state/GameConfiguration.h"

namespace {

constexpr float kRetireDelay = 0.5f;  // seconds after a completed wash

bool IsBus(platform::Collider& other) {
  return other.gameObject().CompareTag("Player");
}

int Coins() {
  return GameConfiguration::GetIntegerKeyValue(GameConfiguration::CoinsKey);
}

void Show(const platform::Handle<platform::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

}  // namespace

void WashPoint::Awake() {
  instance = this;
}

void WashPoint::OnTriggerEnter(platform::Collider& other) {
  // The balance is only compared here; coins are deducted in PayServiceCharges.
  if (IsBus(other) && Coins() >= ServiceCharges) isPlayer = true;
}

void WashPoint::OnTriggerStay(platform::Collider& other) {
  if (IsBus(other)) CheckBusParked();
  // Any body in the zone advances a running wash.
  if (!isPlayer) return;
  SetWashEffects(true);
  // Each report adds one physics step: at 0.02 s, a washTime of 5 takes 250 reports.
  washProgress += engine().time().fixedDeltaTime;
  if (washProgress < washTime) return;
  SetWashEffects(false);
  // Later reports now return early, so this wash schedules Retire only once.
  isPlayer = false;
  // A delayed call, so that the bus driving off at once (which ends the count routines)
  // cannot cancel the retirement.
  Invoke([this] { Retire(); }, kRetireDelay);
}

void WashPoint::OnTriggerExit(platform::Collider& other) {
  if (!IsBus(other)) return;
  isPlayer = false;
  washProgress = 0;
  SetWashEffects(false);
  isBusArrived = false;
  tempTime = 0;
  // A routine still waiting out its frame would otherwise add to the count just zeroed.
  StopAllCoroutines();
  parking::HideBar();
}

void WashPoint::CheckBusParked() {
  StartCoroutine(parking::Count(engine(), tempTime, isBusArrived, [] {
    if (GameManager::instance) Show(GameManager::instance->WashServiceScreen, true);
  }));
}

void WashPoint::PayServiceCharges() {
  const int coins = Coins();
  auto& level = GameManager::instance;
  // Exactly 150 coins pay a charge of 150 and leave 0; with 149 the balance stays untouched.
  if (coins < ServiceCharges) {
    if (level) Show(level->WatchVideoScreen, true);
    return;
  }
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::CoinsKey, coins - ServiceCharges);
  isPlayer = true;
  if (level) Show(level->WashServiceScreen, false);
  if (AdsManager::Instance && AdsManager::Instance->BigBanner)
    AdsManager::Instance->BigBanner->HideBanner();
}

void WashPoint::WashAlert() {
  guidance::Retarget(gameObject());
}

// Called with true on each report of a running wash, so it sets states outright and must not
// toggle them.
void WashPoint::SetWashEffects(bool on) {
  if (washAnim) washAnim->SetEnabled(on);
  Show(WaterSpray, on);
  for (auto& brush : brushes)
    if (brush) brush->SetEnabled(on);
}

void WashPoint::Retire() {
  // Without a TerminalPoint the guidance keeps its current target and the wash point just switches
  // off.
  if (TerminalPoint) {
    TerminalPoint->SetActive(true);
    guidance::Retarget(*TerminalPoint);
  }
  gameObject().SetActive(false);
}
