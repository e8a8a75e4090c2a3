// On-screen pedals and steering buttons: while a finger holds one, the player's driving input
// says so. The steering buttons also turn the wheel to full lock, so they steer under the wheel
// scheme as well as the buttons scheme.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace platform {

class TouchDrivingControls : public Component {
 public:
  Handle<ui::Button> gas;
  Handle<ui::Button> left;
  Handle<ui::Button> right;

  void Update() override;
  // Lets go of everything, so a hidden control never keeps the bus going.
  void OnDisable() override;

 private:
  void Write(bool gasHeld, bool leftHeld, bool rightHeld);
};

}  // namespace platform
