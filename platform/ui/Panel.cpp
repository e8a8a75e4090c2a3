/*
 * Orders panels by a counter they all share and derives each fade from the time of the last raise.
 */
#include "platform/ui/Panel.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform::ui {

void Panel::Raise() {
  shownAt_ = ++clock_;
  raisedTime_ = engine().time().unscaledTime;
}

float Panel::Opacity() const {
  if (!fades) return 1;
  // A panel raised 0.06 seconds ago gets 0.06 / 0.15 = 0.4.
  const double shown = engine().time().unscaledTime - raisedTime_;
  return static_cast<float>(std::clamp(shown / kFadeIn, 0.0, 1.0));
}

void ShowOnTop(GameObject& object) {
  object.SetActive(true);
  if (auto* panel = object.GetComponent<Panel>()) panel->Raise();
}

}  // namespace platform::ui
