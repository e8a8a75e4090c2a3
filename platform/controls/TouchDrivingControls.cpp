/*
 * Each frame shows the control group that fits the chosen scheme, reads the on-screen buttons and
 * writes the result into the shared VehicleInputState. Zeros are written too, so letting go needs
 * no event of its own; OnDisable writes them once more because no Update runs while the component
 * is disabled.
 */
#include "platform/controls/TouchDrivingControls.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleControls.h"

namespace platform {

namespace {
bool Held(const Handle<ui::Button>& button) {
  return button && button->pressed();
}

void Show(const Handle<GameObject>& group, bool shown) {
  if (group && group->activeSelf() != shown) group->SetActive(shown);
}
}  // namespace

// Dragging 55 pixels right gives 55 / 110 = 0.5; beyond 110 it stays at 1.
float TouchDrivingControls::WheelTurn(Vec2 pressPoint, Vec2 dragPoint) {
  return std::clamp((dragPoint.x - pressPoint.x) / kFullLockDrag, -1.0f, 1.0f);
}

void TouchDrivingControls::Update() {
  const VehicleControls& controls = engine().system<VehicleControls>();
  const bool tiltStandIn = controls.scheme == InputScheme::Tilt && !controls.tiltSensor;
  Show(buttonGroup, controls.scheme == InputScheme::TouchButtons || tiltStandIn);
  Show(wheelGroup, controls.scheme == InputScheme::SteeringWheel);
  // A wheel that is not held counts as 0, which is also what springs the picture back.
  const float turn = Held(wheel) ? WheelTurn(wheel->pressPoint, wheel->dragPoint) : 0;
  if (wheel)
    if (auto* picture = wheel->gameObject().GetComponent<ui::Image>())
      picture->transform().SetRotation(Quat::Euler(0, 0, -turn * kWheelTurn));
  Write(Held(gas), Held(left), Held(right), turn);
}

void TouchDrivingControls::OnDisable() {
  Write(false, false, false, 0);
}

void TouchDrivingControls::Write(bool gasHeld, bool leftHeld, bool rightHeld, float wheelTurn) {
  VehicleControls& controls = engine().system<VehicleControls>();
  VehicleInputState& state = controls.state;
  state.gasPressed = gasHeld;
  state.leftPressed = leftHeld;
  state.rightPressed = rightHeld;
  // Both buttons together cancel out to 0. A half-turned wheel plus the right button makes 1.5,
  // which the clamp below holds to 1.
  const float buttons = static_cast<float>(rightHeld) - static_cast<float>(leftHeld);
  // The steering buttons also turn the wheel to full lock, whatever the scheme.
  state.steeringWheel = std::clamp(wheelTurn + buttons, -1.0f, 1.0f);
  // With a sensor present, tilt is left alone so that its reading is not overwritten.
  if (!controls.tiltSensor) state.tilt = buttons * kTiltForFullLock;
}

}  // namespace platform
