// The timed-reward kit's timed rewards (a stand-in for the phone package): a reward is
// claimable each time the timer runs out; a claim starts the timer again. The claim record
// lives in the preference store under the kit's own key.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/rewards/RewardClock.h"
#include "platform/rewards/RewardEvent.h"
#include "platform/rewards/RewardRecord.h"

namespace platform::rewards {

class TimedRewards : public Component {
 public:
  static inline Handle<TimedRewards> instance;
  static inline const std::string kLastClaimKey = "TimedRewardsKit.LastClaim";

  std::vector<RewardRecord> rewards;  // the player picks one per claim
  float interval = 3600;              // seconds between claims
  Clock clock = SystemClock();

  RewardEvent<int> onClaimPrize;  // the claimed reward's index, after the claim is recorded

  bool CanClaim() const;
  // Seconds until the next claim; 0 when one is due.
  double TimeLeft() const;
  RewardRecord GetReward(int index) const;
  // Claims reward `index` when the timer has run out: records it, saves, raises onClaimPrize.
  bool ClaimPrize(int index);

  void Awake() override;

 private:
  double Now() const;
  double lastClaim_ = -1;  // seconds since 1970; none yet
};

}  // namespace platform::rewards
