#include "platform/controls/TouchDrivingControls.h"

#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleControls.h"

namespace platform {

namespace {
bool Held(const Handle<ui::Button>& button) {
  return button && button->pressed();
}
}  // namespace

void TouchDrivingControls::Update() {
  Write(Held(gas), Held(left), Held(right));
}

void TouchDrivingControls::OnDisable() {
  Write(false, false, false);
}

void TouchDrivingControls::Write(bool gasHeld, bool leftHeld, bool rightHeld) {
  VehicleInputState& state = engine().system<VehicleControls>().state;
  state.gasPressed = gasHeld;
  state.leftPressed = leftHeld;
  state.rightPressed = rightHeld;
  state.steeringWheel = static_cast<float>(rightHeld) - static_cast<float>(leftHeld);
}

}  // namespace platform
