// On-screen pedals and steering: while a finger holds a pedal, the player's driving input says
// so. The chosen scheme picks the steering: a wheel that turns with a sideways drag and springs
// back when let go, or left and right buttons; under the tilt scheme the sensor steers, and
// without one the buttons stand in for it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace platform {

class TouchDrivingControls : public Component {
 public:
  static constexpr float kFullLockDrag = 110;  // widget pixels of drag for full lock
  static constexpr float kWheelTurn = 120;     // degrees the wheel picture turns at full lock

  Handle<ui::Button> gas;
  Handle<ui::Button> left;
  Handle<ui::Button> right;
  Handle<ui::Button> wheel;
  Handle<GameObject> buttonGroup, wheelGroup;  // shown by scheme

  void Update() override;
  // Lets go of everything, so a hidden control never keeps the bus going.
  void OnDisable() override;

  // The wheel's turn, -1 to 1, for a drag from where the finger went down.
  static float WheelTurn(Vec2 pressPoint, Vec2 dragPoint);

 private:
  void Write(bool gasHeld, bool leftHeld, bool rightHeld, float wheelTurn);
};

}  // namespace platform
