/*
 * Draws the scene into an offscreen framebuffer and brings it to the window. Init comes first,
 * then Begin and Present in turn for each frame, with the scene drawn between them. Begin remakes
 * drawn_ when the size or sample count changes. Present copies it straight across at equal size;
 * otherwise it resolves a multisampled scene into resolved_ and stretches the texture with a small
 * shader. All of this, the destructor included, needs the GL context current.
 */
#include "platform/gl/RenderTarget.h"

#include <algorithm>

namespace platform::gl {
namespace {

// Indices 0 to 3 give the corners (0, 0), (1, 0), (0, 1) and (1, 1), a strip that fills the
// viewport: index 3 has 3 & 1 = 1 and 3 >> 1 = 1, which lands at (1, 1) in clip space.
constexpr const char* kUpscaleVertex = R"(
out vec2 uv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Nothing but the filtered fetch: Mesa's software renderer runs a shader this plain on its
// fast fixed-point path, at about half the cost of a scaling glBlitFramebuffer.
constexpr const char* kUpscaleFragment = R"(
in vec2 uv;
uniform sampler2D scene;
out vec4 color;
void main() {
  color = texture(scene, uv);
}
)";

}  // namespace

RenderTarget::~RenderTarget() {
  Release(drawn_);
  Release(resolved_);
  if (emptyVao_) gl_.glDeleteVertexArrays(1, &emptyVao_);
}

bool RenderTarget::Init(std::string& error) {
  if (!upscale_.Build(kUpscaleVertex, kUpscaleFragment, error)) return false;
  sceneUniform_ = upscale_.Uniform("scene");
  gl_.glGenVertexArrays(1, &emptyVao_);
  return true;
}

void RenderTarget::Release(Buffer& buffer) {
  if (buffer.framebuffer) gl_.glDeleteFramebuffers(1, &buffer.framebuffer);
  if (buffer.color) gl_.glDeleteRenderbuffers(1, &buffer.color);
  if (buffer.texture) gl_.glDeleteTextures(1, &buffer.texture);
  if (buffer.depth) gl_.glDeleteRenderbuffers(1, &buffer.depth);
  // Zeroed names make a second Release do nothing and tell Present that resolved_ has to be made
  // again.
  buffer = {};
}

void RenderTarget::AttachTexture(Buffer& b, int width, int height) {
  gl_.glGenTextures(1, &b.texture);
  gl_.glBindTexture(GL_TEXTURE_2D, b.texture);
  // Filters first, so the texture is made with its one level only.
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Without the clamp, linear filtering at the border would mix in texels from the opposite edge.
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#if defined(CITYBUS_GLES)
  gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
#else
  // Unsized and given as BGRA, Mesa stores it in BGRA order, the only one its software
  // renderer's fast path samples; a sized GL_RGBA8 would be stored RGBA.
  gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
#endif
  gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.texture, 0);
}

RenderTarget::Buffer RenderTarget::Make(int width, int height, int samples, bool withDepth) {
  Buffer b;
  gl_.glGenFramebuffers(1, &b.framebuffer);
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
  if (samples > 0) {
    gl_.glGenRenderbuffers(1, &b.color);
    gl_.glBindRenderbuffer(GL_RENDERBUFFER, b.color);
    gl_.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.color);
  } else {
    AttachTexture(b, width, height);
  }
  if (withDepth) {
    gl_.glGenRenderbuffers(1, &b.depth);
    gl_.glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
    // Depth must have as many samples as the colour or the framebuffer is incomplete; a count of 0
    // gives ordinary single-sample storage, so one call serves both cases.
    gl_.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
    gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
  }
  return b;
}

void RenderTarget::Begin(int width, int height, int samples) {
  GLint most = 0;
  gl_.glGetIntegerv(GL_MAX_SAMPLES, &most);
  // Clamped before the comparison: if 8 is asked for and the limit is 4, samples_ holds 4 and the
  // next frame still matches, rather than remaking the buffers each time.
  samples = std::clamp(samples, 0, static_cast<int>(most));
  if (width != width_ || height != height_ || samples != samples_) {
    Release(drawn_);
    Release(resolved_);
    drawn_ = Make(width, height, samples, true);
    width_ = width;
    height_ = height;
    samples_ = samples;
  }
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, drawn_.framebuffer);
  gl_.glViewport(0, 0, width, height);
}

void RenderTarget::DrawScaled(GLuint texture, int width, int height) {
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.glViewport(0, 0, width, height);
  // State left on by the scene could hide or blend the quad; these three stay off on return.
  gl_.glDisable(GL_BLEND);
  gl_.glDisable(GL_DEPTH_TEST);
  gl_.glDisable(GL_CULL_FACE);
  upscale_.Use();
  gl_.glActiveTexture(GL_TEXTURE0);
  gl_.glBindTexture(GL_TEXTURE_2D, texture);
  gl_.glUniform1i(sceneUniform_, 0);
  // A core profile refuses to draw without a bound vertex array, even when the shader reads no
  // attributes.
  gl_.glBindVertexArray(emptyVao_);
  gl_.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  gl_.glBindVertexArray(0);
}

void RenderTarget::Present(int width, int height) {
  if (width != width_ || height != height_) {
    GLuint texture = drawn_.texture;
    if (samples_ > 0) {
      // Multisampled pixels are resolved at their own size before any scaling.
      if (!resolved_.framebuffer) resolved_ = Make(width_, height_, 0, false);
      gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_.framebuffer);
      gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer);
      // A multisampled source can only be blitted between rectangles of equal size, so the scaling
      // has to be a separate step.
      gl_.glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                            GL_NEAREST);
      texture = resolved_.texture;
    }
    DrawScaled(texture, width, height);
    return;
  }
  // Unscaled, the copy into the window resolves multisampled pixels as well.
  gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_.framebuffer);
  gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.glViewport(0, 0, width, height);
}

}  // namespace platform::gl
