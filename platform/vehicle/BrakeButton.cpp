#include "platform/vehicle/BrakeButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace platform {

void BrakeButton::Update() {
  if (auto* button = gameObject().GetComponent<ui::Button>()) pressing = button->pressed();
}

}  // namespace platform
