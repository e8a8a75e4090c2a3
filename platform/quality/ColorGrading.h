// The colour-grading camera effect: a component on the camera, drawn while it is enabled (and
// the quality level allows camera effects).
#pragma once

#include "platform/core/Component.h"

namespace platform {

class ColorGrading : public Component {
 public:
  float contrast = 1.1f;
  float saturation = 1.15f;
  float temperature = 0.05f;  // -1 cool to 1 warm
};

}  // namespace platform
