/*
 * A press either claims the reward and adds it to the saved balance, or reports the time left;
 * both ways end in Say, which shows a line and hides it again after kMessageTime.
 */
#include "menus/FreeGift.h"

#include <cstdio>

#include "menus/MainMenuController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "platform/rewards/TimedRewards.h"
#include "state/GameConfiguration.h"

namespace {

constexpr float kMessageTime = 3;  // seconds

std::string HoursMinutesSeconds(double seconds) {
  // Rounds part seconds up, so the countdown doesn't read zero early: 59.2 becomes 60 and prints
  // as 0:01:00.
  const long total = static_cast<long>(seconds + 0.999);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

}  // namespace

void FreeGift::Claim() {
  auto* gifts = platform::rewards::TimedRewards::instance.get();
  if (!gifts) return;
  // A refused claim returns here, before anything is paid.
  if (!gifts->ClaimPrize(rewardIndex)) {
    Say("Next free gift in " + HoursMinutesSeconds(gifts->TimeLeft()));
    return;
  }
  const platform::rewards::RewardRecord reward = gifts->GetReward(rewardIndex);
  // The unit names the saved key that receives it: "Coins" pays into the balance.
  GameConfiguration::SetIntegerKeyValue(
      reward.unit, GameConfiguration::GetIntegerKeyValue(reward.unit) + reward.amount);
  Say("You got " + platform::ToText(reward.amount) + " " + reward.unit + "!");
  if (MainMenuController::instance) MainMenuController::instance->UpdateCoins();
}

void FreeGift::Say(const std::string& text) {
  if (!message) return;
  message->text = text;
  message->gameObject().SetActive(true);
  // Drops the hide still pending from an earlier message, which would otherwise cut this one
  // short.
  CancelInvoke();
  Invoke(
      [this] {
        if (message) message->gameObject().SetActive(false);
      },
      kMessageTime);
}
