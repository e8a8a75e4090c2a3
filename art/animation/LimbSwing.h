// Swings a walker's arms and legs with its navigation agent's speed: legs opposite each other,
// each arm against its leg, about two steps a second at a walk and faster when hurrying; at a
// stand the limbs come to rest. Looks only.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class NavMeshAgent;
}

namespace art {

class LimbSwing : public platform::Component {
 public:
  platform::Handle<platform::NavMeshAgent> agent;
  platform::Handle<platform::GameObject> leftArm, rightArm, leftLeg, rightLeg;
  float stride = 1.4f;  // metres walked per full cycle (two steps)
  float maxSwing = 32;  // degrees at a walk and faster

  // Degrees the left leg is swung forward now; the right leg is its mirror.
  float swing() const { return swing_; }
  void Awake() override;
  void Update() override;

 private:
  float phase_ = 0;   // radians through the cycle
  float amount_ = 0;  // 0 standing .. 1 walking
  float swing_ = 0;
};

}  // namespace art
