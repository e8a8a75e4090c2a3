// Turns a wheel's model with its vehicle: rolling with the speed (backwards in reverse) and,
// on a steered axle, swung by the steering angle. Looks only; the physics wheels are elsewhere.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class VehicleController;
}

namespace art {

class WheelSpin : public platform::Component {
 public:
  platform::Handle<platform::VehicleController> vehicle;
  float radius = 0.5f;
  bool steered = false;

  float rolledDegrees() const { return rolled_; }
  void Awake() override;
  void LateUpdate() override;

 private:
  float rolled_ = 0;
};

}  // namespace art
