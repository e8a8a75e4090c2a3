/*
 * Mirrors an animator's bool onto the target's active state, calling SetActive only when they
 * differ; without either, nothing changes.
 */
#include "platform/presentation/FlagPresenter.h"

#include "platform/animation/Animator.h"

namespace platform {

void FlagPresenter::LateUpdate() {
  const auto* animator = gameObject().GetComponent<Animator>();
  if (!target || !animator) return;
  const bool shown = animator->GetBool(parameter);
  if (target->activeSelf() != shown) target->SetActive(shown);
}

}  // namespace platform
