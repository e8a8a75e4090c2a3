// Turns its object at a constant rate, in the physics ticks.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Spinner {

enum class RotationalSpace { Self = 0, World = 1 };

class AutoRotate : public platform::Component {
 public:
  RotationalSpace _RotSpace = RotationalSpace::Self;
  platform::Vec3 Axis{0, 0, 1};
  float speed = 5;

  void FixedUpdate() override;
};

}  // namespace Spinner
