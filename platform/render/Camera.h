// A view into the scene. Switching cameras is enabling one and disabling the other; the
// renderer draws the enabled, active cameras in order of depth, the deepest on top.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Engine;

class Camera : public Component {
 public:
  float fieldOfView = 60;  // degrees, vertical
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;

  // The camera drawn last (deepest) among those enabled and active; null when none.
  static Camera* Main(const Engine& engine);
  // Enabled, active cameras, shallowest first.
  static std::vector<Camera*> Rendering(const Engine& engine);
};

}  // namespace platform
