// Where the 3D scene is drawn before the widgets: an offscreen buffer, multisampled or with
// fewer pixels when the quality level asks, then resolved and scaled up into the window.
#pragma once

#include <string>

#include "platform/gl/GlApi.h"
#include "platform/gl/ShaderProgram.h"

namespace platform::gl {

class RenderTarget {
 public:
  explicit RenderTarget(const GlApi& gl) : gl_(gl), upscale_(gl) {}
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Builds the program that scales the scene up; false with `error` when it does not build.
  bool Init(std::string& error);
  // Binds a `width` by `height` target with `samples` per pixel (0: none) for the scene.
  void Begin(int width, int height, int samples);
  // Copies what was drawn into the window's `width` by `height` pixels and binds the window.
  void Present(int width, int height);

 private:
  // A multisampled buffer keeps its colour in a renderbuffer, any other in a texture that the
  // upscale reads.
  struct Buffer {
    GLuint framebuffer = 0, color = 0, texture = 0, depth = 0;
  };
  Buffer Make(int width, int height, int samples, bool withDepth);
  void AttachTexture(Buffer& buffer, int width, int height);
  void Release(Buffer& buffer);
  void DrawScaled(GLuint texture, int width, int height);

  const GlApi& gl_;
  ShaderProgram upscale_;
  GLint sceneUniform_ = -1;
  GLuint emptyVao_ = 0;  // the upscale's corners come from the vertex index alone
  Buffer drawn_, resolved_;
  int width_ = 0, height_ = 0, samples_ = -1;
};

}  // namespace platform::gl
