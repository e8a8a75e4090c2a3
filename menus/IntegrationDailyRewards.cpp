/*
 * Subscribes to the calendar's claim event from OnEnable, or from Start if the calendar came
 * later, and hands each claimed day's reward to BankClaimedReward.
 */
#include "menus/IntegrationDailyRewards.h"

#include "menus/RewardTotal.h"

using platform::rewards::DailyCalendar;

void IntegrationDailyRewards::OnEnable() {
  Subscribe();
}

void IntegrationDailyRewards::Start() {
  // The calendar may be created after this listener in the same scene.
  Subscribe();
}

void IntegrationDailyRewards::Subscribe() {
  // A set source_ means already subscribed, so the second call can't bank a claim twice.
  if (source_ || !DailyCalendar::instance) return;
  source_ = DailyCalendar::instance;
  token_ = source_->onClaimPrize.Subscribe([this](int day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::OnDisable() {
  if (source_) source_->onClaimPrize.Unsubscribe(token_);
  source_.reset();
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  if (source_) BankClaimedReward(source_->GetReward(day));
}
