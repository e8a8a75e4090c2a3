// Where the 3D scene is drawn before the widgets: straight into the window, or, when the
// quality level asks for multisampling or fewer pixels, into an offscreen buffer that is then
// resolved and scaled up into the window.
#pragma once

#include "platform/gl/GlApi.h"

namespace platform::gl {

class RenderTarget {
 public:
  explicit RenderTarget(const GlApi& gl) : gl_(gl) {}
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Binds a `width` by `height` target with `samples` per pixel (0: none) for the scene.
  void Begin(int width, int height, int samples);
  // Copies what was drawn into the window's `width` by `height` pixels and binds the window.
  void Present(int width, int height);

 private:
  struct Buffer {
    GLuint framebuffer = 0, color = 0, depth = 0;
  };
  Buffer Make(int width, int height, int samples, bool withDepth);
  void Release(Buffer& buffer);

  const GlApi& gl_;
  Buffer drawn_, resolved_;
  int width_ = 0, height_ = 0, samples_ = -1;
};

}  // namespace platform::gl
