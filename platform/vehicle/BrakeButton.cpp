/*
 * Keeps the pedal registered with VehicleControls while it is enabled and copies the button's
 * state on each update.
 */
#include "platform/vehicle/BrakeButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleControls.h"

namespace platform {

void BrakeButton::OnEnable() {
  engine().system<VehicleControls>().Add(*this);
}

void BrakeButton::OnDisable() {
  // Cleared so that a pedal disabled while held does not stay pressed.
  pressing = fingerDown_ = false;
  engine().system<VehicleControls>().Remove(*this);
}

void BrakeButton::Update() {
  if (auto* button = gameObject().GetComponent<ui::Button>())
    pressing = fingerDown_ = button->pressed();
}

}  // namespace platform
