/*
 * Subscribes to the timed rewards' claim event as soon as their instance exists, at OnEnable or
 * Start, and hands each claimed reward to BankClaimedReward.
 */
#include "menus/IntegrationTimedRewards.h"

#include "menus/RewardTotal.h"

using platform::rewards::TimedRewards;

void IntegrationTimedRewards::OnEnable() {
  Subscribe();
}

void IntegrationTimedRewards::Start() {
  // The timed rewards may be created after this listener in the same scene.
  Subscribe();
}

void IntegrationTimedRewards::Subscribe() {
  if (source_ || !TimedRewards::instance) return;
  source_ = TimedRewards::instance;
  token_ = source_->onClaimPrize.Subscribe([this](int index) { OnClaimPrizeTimedRewards(index); });
}

void IntegrationTimedRewards::OnDisable() {
  if (source_) source_->onClaimPrize.Unsubscribe(token_);
  // Clearing source_ is what lets the next OnEnable subscribe again.
  source_.reset();
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
  if (source_) BankClaimedReward(source_->GetReward(index));
}
