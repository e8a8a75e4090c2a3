/*
 * While enabled, the window listens to the calendar's events. A claim fills keystring and
 * currentReward and opens the popup, a completed video doubles currentReward, and CollectCoins is
 * the step that writes the sum to the saved balance. Until then the reward exists only in these
 * two fields.
 */
#include "menus/DailyRewardWindow.h"

#include "menus/MainMenuController.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "state/GameConfiguration.h"

using platform::ToText;

void DailyRewardWindow::Awake() {
  instance = this;
}

void DailyRewardWindow::OnEnable() {
  if (!dailyRewards) return;
  claimToken_ = dailyRewards->onClaimPrize.Subscribe([this](int day) { OnClaimPrize(day); });
  initToken_ = dailyRewards->onInitialize.Subscribe([this] { OnInitialize(); });
  doubleToken_ = dailyRewards->onCoins2X.Subscribe([this] { On2XCoins(); });
  // Called directly as well, so the button and the line are right even if the calendar raised its
  // event before this window was enabled.
  OnInitialize();
}

void DailyRewardWindow::OnDisable() {
  if (!dailyRewards) return;
  dailyRewards->onClaimPrize.Unsubscribe(claimToken_);
  dailyRewards->onInitialize.Unsubscribe(initToken_);
  dailyRewards->onCoins2X.Unsubscribe(doubleToken_);
}

void DailyRewardWindow::Start() {
  platform::Handle<DailyRewards> calendar = dailyRewards;
  if (claimButton)
    claimButton->AddListener([calendar] {
      // The handle is captured by value and tested at each press, because the calendar may be gone
      // by then.
      if (calendar) calendar->ClaimPrize();
    });
  if (collectButton) collectButton->AddListener([this] { CollectCoins(); });
  for (auto& close : closeButtons)
    if (close) close->AddListener([this] { Close(); });
  if (!button2xCoins) return;
  std::function<void()> doubling = [calendar] {
    if (calendar) calendar->Coins2X();
  };
  if (noVideo) doubling = RewardedVideoPrompt::Asking(*noVideo, std::move(doubling));
  button2xCoins->AddListener(std::move(doubling));
}

void DailyRewardWindow::OnInitialize() {
  if (!dailyRewards) return;
  const bool due = dailyRewards->CanClaim();
  if (claimButton) claimButton->interactable = due;
  // The day itself is marked on its card; the line says what the player can do.
  if (dayText) dayText->text = due ? "Today's gift is ready" : "Come back tomorrow";
}

void DailyRewardWindow::Close() {
  gameObject().SetActive(false);
}

void DailyRewardWindow::OnClaimPrize(int day) {
  if (rewardPopup) rewardPopup->SetActive(true);
  const platform::rewards::RewardRecord record = dailyRewards->GetReward(day);
  keystring = record.unit;
  currentReward = record.amount;
  platform::Log::Info("rewardQt : " + ToText(currentReward));
  if (rewardImage) rewardImage->sprite = record.picture;
  // A reward with an amount below 1 is announced by its unit alone, without a number.
  if (rewardText)
    rewardText->text = currentReward >= 1
                           ? "You got " + ToText(currentReward) + " " + record.unit + "!"
                           : "You got " + record.unit + "!";
  // On2XCoins hides this button, so each new claim has to bring it back.
  if (button2xCoins) button2xCoins->gameObject().SetActive(true);
  // Reads the claim state again, so the claim button and the line follow the claim just made.
  OnInitialize();
}

void DailyRewardWindow::On2XCoins() {
  // Changes the pending amount only: a reward of 50 becomes 100 here, and the balance moves when
  // it is collected.
  currentReward *= 2;
  if (rewardText) rewardText->text = "You got " + ToText(currentReward) + " " + keystring;
  if (button2xCoins) button2xCoins->gameObject().SetActive(false);
}

void DailyRewardWindow::CollectCoins() {
  // Adds to what is stored under the unit's name: 250 held and 100 pending are saved as 350.
  const int total = GameConfiguration::GetIntegerKeyValue(keystring) + currentReward;
  GameConfiguration::SetIntegerKeyValue(keystring, total);
  platform::Log::Info("2X Daily reward Added : " + ToText(total) + " " + keystring);
  if (rewardPopup) rewardPopup->SetActive(false);
  const bool keepOpen = dailyRewards && dailyRewards->keepOpen;
  // Acts on the calendar's window when it has one, otherwise on this object; without a calendar
  // keepOpen counts as false and the window closes.
  platform::GameObject* window =
      dailyRewards && dailyRewards->window ? dailyRewards->window.get() : &gameObject();
  window->SetActive(keepOpen);
  if (MainMenuController::instance) MainMenuController::instance->UpdateCoins();
}
