// The running total of claimed timed and daily rewards, which the two reward listeners share.
#pragma once

#include "platform/rewards/RewardRecord.h"

// Logs the record's unit and amount, adds the amount under "MY_REWARD_KEY" and saves the store.
void BankClaimedReward(const platform::rewards::RewardRecord& record);
