/*
 * Keeps the time of the last claim and works out the time left from it on each call, so there is
 * no countdown to update. Awake restores that time from its stored text; ClaimPrize replaces and
 * saves it before raising its event.
 */
#include "platform/rewards/TimedRewards.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace platform::rewards {

void TimedRewards::Awake() {
  instance = this;
  Log::Info("Timed-reward kit stand-in: timed rewards, claims kept in the preference store");
  const std::string stored = engine().prefs().GetString(kLastClaimKey, "");
  if (stored.empty()) return;
  char* end = nullptr;
  double value = std::strtod(stored.c_str(), &end);
  // strtod leaves end at the start when it finds no number, and short of the terminator when other
  // text follows, so "12x" is refused. lastClaim_ then stays -1, which TimeLeft treats as due.
  if (end == stored.c_str() || *end != '\0' || value < 0) {
    Log::Error("Timed rewards: stored claim time '" + stored + "' is not a time; the timer is due");
    return;
  }
  lastClaim_ = value;
}

double TimedRewards::Now() const {
  return std::chrono::duration<double>(clock().time_since_epoch()).count();
}

double TimedRewards::TimeLeft() const {
  if (lastClaim_ < 0) return 0;
  const double now = Now();
  if (now < lastClaim_) return 0;  // the clock was set back: do not lock the player out
  // After a claim at 1000 with an interval of 3600, a clock at 1600 leaves 3000 seconds; from 4600
  // on the result is 0.
  const double left = lastClaim_ + interval - now;
  return left > 0 ? left : 0;
}

bool TimedRewards::CanClaim() const {
  return !rewards.empty() && TimeLeft() <= 0;
}

RewardRecord TimedRewards::GetReward(int index) const {
  if (index < 0 || index >= static_cast<int>(rewards.size())) {
    Log::Error("Timed rewards have no reward " + ToText(index));
    return {};
  }
  return rewards[static_cast<std::size_t>(index)];
}

bool TimedRewards::ClaimPrize(int index) {
  if (index < 0 || index >= static_cast<int>(rewards.size())) {
    Log::Error("Timed rewards have no reward " + ToText(index));
    return false;
  }
  if (!CanClaim()) return false;
  lastClaim_ = Now();
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", lastClaim_);
  engine().prefs().SetString(kLastClaimKey, text);
  engine().prefs().Save();
  onClaimPrize.Raise(index);
  return true;
}

}  // namespace platform::rewards
