/*
 * Carries a spin from the stored count to paid coins over many frames. RotateWheel spends the spin
 * and pushes the wheel, ArmStopDetection raises `isSpinned` after a delay, and FixedUpdate then
 * waits for the wheel to rest. The SpinnerItem on `Item` passes its prize back to UpdatePopScreen,
 * and `currentReward` holds it until CollectCoins adds it to the balance.
 */
#include "menus/Spinner/GiftSpinner.h"

#include <algorithm>

#include "menus/Spinner/SpinnerItem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "services/AdsManager.h"
#include "state/GameConfiguration.h"

void GiftSpinner::Awake() {
  Instance = this;
}

void GiftSpinner::OnEnable() {
  if (RewardPopUpScreen) RewardPopUpScreen->SetActive(false);
  // With no stored count the player gets one spin.
  SpinsLeft = engine().prefs().GetInt(SpinsKey, 1);
  // Hiding the screen stopped the arming routine; the spent spin still owes its prize.
  if (prizePending_) StartCoroutine(ArmStopDetection());
}

void GiftSpinner::Start() {
  if (Wheel) rbody2D = Wheel->GetComponent<platform::Rigidbody2D>();
}

void GiftSpinner::RotateWheel() {
  if (SpinsLeft < 1) return;
  --SpinsLeft;
  // Stored before the wheel moves, so leaving mid-spin does not give the spin back.
  engine().prefs().SetInt(SpinsKey, SpinsLeft);
  // The defaults run downwards, so the ends are sorted first: Range gets -1000 and -800.
  torqueCalculated =
      engine().random().Range(std::min(minTorque, maxTorque), std::max(minTorque, maxTorque));
  if (rbody2D) rbody2D->AddTorque(torqueCalculated, platform::ForceMode2D::Force);
  prizePending_ = true;
  StartCoroutine(ArmStopDetection());
}

platform::Routine GiftSpinner::ArmStopDetection() {
  // A wheel that has not picked up speed yet is not a stopped wheel.
  co_await platform::WaitForSeconds(0.5f);
  isSpinned = true;
}

void GiftSpinner::FixedUpdate() {
  // The test is for exactly zero, so a wheel still creeping at 0.01 has not stopped.
  if (!isSpinned || !rbody2D || rbody2D->angularVelocity() != 0) return;
  // Both flags drop before the payout, so the next tick or a reopened screen does not pay this
  // spin again.
  isSpinned = false;
  prizePending_ = false;
  RewardUserGift();
}

void GiftSpinner::RewardUserGift() {
  SpinnerItem* item = Item ? Item->GetComponent<SpinnerItem>() : nullptr;
  if (!item) {
    platform::Log::Error("Failed to Get Script SpinnerItem");
    return;
  }
  item->AddReward();
  platform::Log::Info("Gifting User");
}

void GiftSpinner::UpdatePopScreen(int amount, const platform::ui::SpriteRef& rwrdImg) {
  currentReward = amount;
  if (rewardAmountText) rewardAmountText->text = platform::ToText(currentReward);
  if (RewardIcon) RewardIcon->sprite = rwrdImg;
  if (Coins2xButton) Coins2xButton->SetActive(true);
  if (RewardPopUpScreen) RewardPopUpScreen->SetActive(true);
}

void GiftSpinner::WatchVideo2X() {
  GameConfiguration::SetStringKeyValue(GameConfiguration::GiveRewardKey, "spincoins2x");
  if (AdsManager::Instance) AdsManager::Instance->ShowRewardedHigh();
}

// Changes the pending prize, not the balance: 200 becomes 400 and is paid on collect.
void GiftSpinner::Double_Coins() {
  currentReward *= 2;
  if (rewardAmountText) rewardAmountText->text = platform::ToText(currentReward);
  if (Coins2xButton) Coins2xButton->SetActive(false);
  platform::Log::Info("Coins now 2x : " + platform::ToText(currentReward));
}

void GiftSpinner::CollectCoins() {
  const int coins = GameConfiguration::GetIntegerKeyValue(GameConfiguration::CoinsKey);
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::CoinsKey, coins + currentReward);
  if (RootObject) RootObject->SetActive(false);
}
