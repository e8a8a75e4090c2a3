/*
 * Gives the animator its hand weights and target points, at Awake and again in each OnAnimatorIK
 * call.
 */
#include "bus/IkChildPick.h"

#include "platform/animation/Animator.h"

void IkChildPick::Awake() {
  IKMAGNET = this;
  // The weights are static, so the first Awake raises them from 0 to 1 for all instances.
  iklegth = 1;
  iklegth1 = 1;
  PinHands();
}

void IkChildPick::OnAnimatorIK(int /*layer*/) {
  PinHands();
}

void IkChildPick::PinHands() {
  if (!animationPlayer) return;
  using platform::AvatarIKGoal;
  animationPlayer->SetIKPositionWeight(AvatarIKGoal::LeftHand, iklegth);
  animationPlayer->SetIKPositionWeight(AvatarIKGoal::RightHand, iklegth1);
  if (left) animationPlayer->SetIKPosition(AvatarIKGoal::LeftHand, left->transform().position());
  if (right) animationPlayer->SetIKPosition(AvatarIKGoal::RightHand, right->transform().position());
}
