// Column-major 4x4 matrices for the renderer's model, view and projection transforms.
#pragma once

#include "platform/core/Math.h"

namespace platform::gl {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

  static Mat4 Identity() { return {}; }
  // Scale, then rotate, then translate.
  static Mat4 Pose(Vec3 position, Quat rotation, Vec3 scale = {1, 1, 1});
  static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Mat4 Orthographic(float left, float right, float bottom, float top);
  // The view from `eye` looking along `forward`; +Z forward in the world, as the transforms use.
  static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = {0, 1, 0});

  Mat4 operator*(const Mat4& o) const;
  // The identity for a matrix that cannot be inverted.
  Mat4 Inverse() const;
  Vec3 TransformPoint(Vec3 p) const;  // with the perspective divide
  const float* data() const { return m; }
};

}  // namespace platform::gl
