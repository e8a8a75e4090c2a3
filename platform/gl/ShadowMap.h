// The sun's depth map: the shadow casters are drawn into it from the sun, and the model shader
// compares against it. Covers a square of `reach` metres around a point the camera looks at.
#pragma once

#include "platform/gl/GlApi.h"
#include "platform/gl/Mat4.h"

namespace platform::gl {

class ShadowMap {
 public:
  explicit ShadowMap(const GlApi& gl) : gl_(gl) {}
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Binds the map (made or remade at `size` texels) as the target and clears it; returns the
  // sun's view-projection for the casters.
  Mat4 Begin(int size, Vec3 focus, Vec3 towardSun, float reach);
  GLuint texture() const { return texture_; }
  int size() const { return size_; }
  // What the last Begin returned: the view the map's depths were taken in.
  const Mat4& sunMatrix() const { return sunMatrix_; }

  // The sun's view-projection; snapped to whole texels so that shadows do not crawl as the
  // camera moves.
  static Mat4 SunMatrix(Vec3 focus, Vec3 towardSun, float reach, int size);

 private:
  void Make(int size);
  void Release();

  const GlApi& gl_;
  GLuint texture_ = 0, framebuffer_ = 0;
  int size_ = 0;
  Mat4 sunMatrix_;
};

}  // namespace platform::gl
