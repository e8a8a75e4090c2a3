// The daily calendar of the timed-reward kit with what the game adds to it: doubling the
// claimed reward by a rewarded video.
#pragma once

#include "platform/rewards/DailyCalendar.h"

class DailyRewards : public platform::rewards::DailyCalendar {
 public:
  platform::rewards::RewardEvent<> onCoins2X;  // a doubling video completed

  // Asks for the doubling video when an ad controller exists.
  void Coins2X();
  // Called by the reward dispatch when that video completed.
  void Coins2XCallBack();
};
