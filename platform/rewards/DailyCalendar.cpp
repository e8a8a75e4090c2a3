/*
 * Decides from two stored records and the local date whether a daily reward is due. Start reads
 * the records before it raises onInitialize, and ClaimPrize moves both on and saves them before it
 * raises onClaimPrize, so listeners see the new state.
 */
#include "platform/rewards/DailyCalendar.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace platform::rewards {

void DailyCalendar::Awake() {
  instance = this;
  Log::Info("Timed-reward kit stand-in: daily calendar, claims kept in the preference store");
}

void DailyCalendar::Start() {
  Refresh();
  onInitialize.Raise();
  if (showWindowWhenDue && window && CanClaim()) window->SetActive(true);
}

long DailyCalendar::Today() const {
  return LocalDayNumber(clock());
}

void DailyCalendar::Refresh() {
  PreferenceStore& prefs = engine().prefs();
  nextDay_ = prefs.GetInt(kNextDayKey, 1);
  lastClaimDay_ = prefs.GetInt(kLastClaimDayKey, -1);
  const int days = static_cast<int>(rewards.size());
  if (days > 0 && (nextDay_ < 1 || nextDay_ > days)) {
    Log::Error("Daily calendar: stored day " + ToText(nextDay_) + " is not in 1.." + ToText(days) +
               "; starting again from day 1");
    // Corrects the member only; the store keeps the old number until the next claim writes it.
    nextDay_ = 1;
  }
}

bool DailyCalendar::CanClaim() const {
  // Any other day than the last claim's counts, so a clock set back never locks the player out.
  return !rewards.empty() && Today() != lastClaimDay_;
}

RewardRecord DailyCalendar::GetReward(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size())) {
    Log::Error("Daily calendar has no reward for day " + ToText(day));
    return {};
  }
  return rewards[static_cast<std::size_t>(day - 1)];
}

bool DailyCalendar::ClaimPrize() {
  if (!CanClaim()) return false;
  const int day = nextDay_;
  lastClaimDay_ = Today();
  // With 7 rewards, day 3 gives 3 % 7 + 1 = 4 and day 7 gives 7 % 7 + 1 = 1. CanClaim has ruled
  // out an empty list, which would make this a division by zero.
  nextDay_ = day % static_cast<int>(rewards.size()) + 1;
  PreferenceStore& prefs = engine().prefs();
  prefs.SetInt(kLastClaimDayKey, static_cast<int>(lastClaimDay_));
  prefs.SetInt(kNextDayKey, nextDay_);
  prefs.Save();
  onClaimPrize.Raise(day);
  return true;
}

}  // namespace platform::rewards
