// Where the 3D scene is seen from: the main camera, or a chase view behind the player's bus.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace platform::gl {

// Where the scene is seen from.
struct ViewPose {
  Vec3 eye;
  Vec3 target;
  Vec3 up{0, 1, 0};
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
};

// The main camera's view, else a chase view behind and above the object tagged "Player", else
// an overview of the origin.
ViewPose ChooseView(const Engine& engine);

// The product of the local scales up the parent chain.
Vec3 WorldScale(const Transform& transform);

}  // namespace platform::gl
