/*
 * Hands the segment's amount and picture to the spinner's popup; the coins reach the balance
 * later, in GiftSpinner's CollectCoins.
 */
#include "menus/Spinner/SpinnerItem.h"

#include "menus/Spinner/GiftSpinner.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

void SpinnerItem::AddReward() {
  if (GiftType == RewardType::Coins)
    platform::Log::Info("Coins Reward : " + platform::ToText(RewardAmount) + " Added");
  if (GiftSpinner::Instance) GiftSpinner::Instance->UpdatePopScreen(RewardAmount, RewardImage);
}
