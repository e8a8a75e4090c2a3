// Banks every claimed timed reward into one running total while active.
#pragma once

#include "platform/core/Component.h"
#include "platform/rewards/TimedRewards.h"

class IntegrationTimedRewards : public platform::Component {
 public:
  void OnClaimPrizeTimedRewards(int index);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Subscribe();
  platform::Handle<platform::rewards::TimedRewards> source_;  // what token_ is subscribed to
  platform::rewards::RewardEvent<int>::Token token_ = 0;
};
