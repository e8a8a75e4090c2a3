// The timed-reward kit's daily calendar (a stand-in for the phone package): one reward per day,
// claimable once per calendar day, the next day's reward after each claim (back to the first
// after the last), shown in a reward window. Its claim records live in the preference store
// under its own keys.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/rewards/RewardClock.h"
#include "platform/rewards/RewardEvent.h"
#include "platform/rewards/RewardRecord.h"

namespace platform::rewards {

class DailyCalendar : public Component {
 public:
  static inline Handle<DailyCalendar> instance;
  static inline const std::string kLastClaimDayKey = "DailyRewardsKit.LastClaimDay";
  static inline const std::string kNextDayKey = "DailyRewardsKit.NextDay";

  std::vector<RewardRecord> rewards;  // element 0 is day 1
  bool keepOpen = false;              // the window stays up after a reward is collected
  Handle<GameObject> window;          // the reward window that the kit shows
  bool showWindowWhenDue = true;      // show the window at start when a reward is due
  Clock clock = SystemClock();

  RewardEvent<int> onClaimPrize;  // the claimed day (1-based), after the claim is recorded
  RewardEvent<> onInitialize;     // the calendar has read its records

  // The day whose reward is due next, 1-based.
  int availableDay() const { return nextDay_; }
  bool CanClaim() const;
  // The record for a 1-based day; an empty record (with an error line) for a day not listed.
  RewardRecord GetReward(int day) const;
  // Claims today's reward: records it, saves, and raises onClaimPrize. False when already
  // claimed today or when there are no rewards.
  bool ClaimPrize();
  // Reads the claim records again (after the clock moved, or at start).
  void Refresh();

  void Awake() override;
  void Start() override;

 private:
  long Today() const;
  int nextDay_ = 1;
  long lastClaimDay_ = -1;  // none yet
};

}  // namespace platform::rewards
