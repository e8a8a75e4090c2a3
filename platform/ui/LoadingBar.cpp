/*
 * Empties the bar when enabled, then copies the pending load's progress into it on each update.
 */
#include "platform/ui/LoadingBar.h"

#include "platform/core/Engine.h"

namespace platform::ui {

void LoadingBar::OnEnable() {
  if (fill) fill->SetFillAmount(0);
}

void LoadingBar::Update() {
  const SceneLoad* load = engine().pendingLoad();
  if (fill && load) fill->SetFillAmount(load->progress);
}

}  // namespace platform::ui
