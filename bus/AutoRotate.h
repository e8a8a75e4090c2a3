// A rotator for wash brushes and props. It turns once per physics tick by the last frame's
// unscaled length, so its rate follows the ratio of physics ticks to frames.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

enum class RotationalSpace { Self = 0, World = 1 };

class AutoRotate : public platform::Component {
 public:
  RotationalSpace _RotSpace = RotationalSpace::Self;
  platform::Vec3 Axis;  // Euler degrees per unit of speed and second
  float speed = 5;

  void FixedUpdate() override;
};
