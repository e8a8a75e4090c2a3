/*
 * Coins2X stores what the video is for before asking for it, and Coins2XCallBack passes the
 * completion on to onCoins2X's listeners.
 */
#include "menus/DailyRewards.h"

#include "services/AdsManager.h"
#include "state/GameConfiguration.h"

void DailyRewards::Coins2X() {
  if (!AdsManager::Instance) return;
  GameConfiguration::SetStringKeyValue(GameConfiguration::GiveRewardKey, "dailyreward2x");
  AdsManager::Instance->ShowRewardedMedium();
}

void DailyRewards::Coins2XCallBack() {
  if (onCoins2X.hasListeners()) onCoins2X.Raise();
}
