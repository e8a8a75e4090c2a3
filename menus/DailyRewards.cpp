#include "menus/DailyRewards.h"

#include "state/GameConfiguration.h"

void DailyRewards::Coins2X() {
  GameConfiguration::SetStringKeyValue(GameConfiguration::GiveRewardKey, "dailyreward2x");
}

void DailyRewards::Coins2XCallBack() {
  if (onCoins2X.hasListeners()) onCoins2X.Raise();
}
