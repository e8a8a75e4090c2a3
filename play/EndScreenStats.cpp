/*
 * Fills an end screen's labels once each time the screen becomes visible. Start notes the coin
 * balance and the timer's target as baselines, and Fill takes the time used and the coins earned
 * as differences from them. Only a completed level goes on to the coins, the stars and the stored
 * record.
 */
#include "play/EndScreenStats.h"

#include "bus/RCC_Modifier.h"
#include "platform/core/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "play/LevelResult.h"
#include "play/Timer.h"
#include "state/GameConfiguration.h"

namespace {

using Config = GameConfiguration;

void Say(const platform::Handle<platform::ui::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void EndScreenStats::Start() {
  coinsAtStart_ = Config::GetIntegerKeyValue(Config::CoinsKey);
  if (Timer::Instance) timeLimit_ = Timer::Instance->TargetTime;
}

void EndScreenStats::LateUpdate() {
  const bool shown = screen && screen->activeInHierarchy();
  if (shown && !filled_) Fill();
  // Remembering the last state makes Fill run only on the change from hidden to shown; a screen
  // hidden and shown again is filled again.
  filled_ = shown;
}

bool EndScreenStats::TimeIsUp() const {
  return Timer::Instance && Timer::Instance->PasueTime && Timer::Instance->TargetTime <= 1;
}

std::string EndScreenStats::Reason() const {
  const RCC_Modifier* hub = RCC_Modifier::Instance.get();
  const auto* vehicle =
      hub ? hub->gameObject().GetComponent<platform::VehicleController>() : nullptr;
  // Fuel is checked first, so an empty tank is the reason given even when the time has run out
  // too.
  if (vehicle && vehicle->fuelTank <= 0) return "Out of fuel";
  if (TimeIsUp()) return "Time is up";
  return "The level was not finished";
}

void EndScreenStats::Fill() {
  // The clock stops at its last second.
  const float used = !Timer::Instance ? 0
                     : TimeIsUp()     ? timeLimit_
                                      : timeLimit_ - Timer::Instance->TargetTime;
  const RCC_Modifier* hub = RCC_Modifier::Instance.get();
  const int served = hub ? static_cast<int>(hub->PassengerRegistry.size()) : 0;
  const int onBoard = hub ? hub->TotalPassenger : 0;
  Say(timeText, LevelResult::Clock(used));
  Say(passengersText, platform::ToText(served));
  Say(reasonText, Reason());
  if (!completed) return;
  // This is the whole change in the balance since Start, not just fares: from 1000 to 1300 shows
  // "+300", while a drop to 800 gives -200, which brings its own sign.
  const int earned = Config::GetIntegerKeyValue(Config::CoinsKey) - coinsAtStart_;
  Say(faresText, "+" + platform::ToText(onBoard * kFarePerPassenger));
  Say(coinsText, (earned >= 0 ? "+" : "") + platform::ToText(earned));
  const int starCount = LevelResult::StarsFor(used, timeLimit_);
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->sprite = static_cast<int>(i) < starCount ? starEarned : starMissing;
  const int mode = Config::GetIntegerKeyValue(Config::SelectedModeKey);
  const int level = Config::GetIntegerKeyValue(Config::ModeKey(Config::SelectedLevelKey));
  LevelResult::Record(mode, level, starCount, used);
}
