// Points a figure's arms at its animation controller's hand goals (the inverse-kinematics
// targets a game component sets), as far as each goal's weight says; with no weight the arms
// hang. Looks only.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class Animator;
}

namespace art {

class ArmReach : public platform::Component {
 public:
  platform::Handle<platform::Animator> animator;
  platform::Handle<platform::GameObject> leftArm, rightArm;  // hanging down (-Y) from the joint

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace art
