/*
 * Reads the stored total, or 0 before the first claim, and writes back the sum: 50 with a claim of
 * 20 becomes 70.
 */
#include "menus/RewardTotal.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

void BankClaimedReward(const platform::rewards::RewardRecord& record) {
  platform::Log::Info(record.unit);
  platform::Log::Info(platform::ToText(record.amount));
  platform::PreferenceStore& prefs = platform::Engine::current().prefs();
  prefs.SetInt("MY_REWARD_KEY", prefs.GetInt("MY_REWARD_KEY", 0) + record.amount);
  prefs.Save();
}
