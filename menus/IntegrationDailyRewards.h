// Banks every claimed daily reward into one running total while active.
#pragma once

#include "platform/core/Component.h"
#include "platform/rewards/DailyCalendar.h"

class IntegrationDailyRewards : public platform::Component {
 public:
  void OnClaimPrizeDailyRewards(int day);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Subscribe();
  platform::Handle<platform::rewards::DailyCalendar> source_;  // what token_ is subscribed to
  platform::rewards::RewardEvent<int>::Token token_ = 0;
};
