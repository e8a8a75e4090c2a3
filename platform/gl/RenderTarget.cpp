#include "platform/gl/RenderTarget.h"

#include <algorithm>

namespace platform::gl {

RenderTarget::~RenderTarget() {
  Release(drawn_);
  Release(resolved_);
}

void RenderTarget::Release(Buffer& buffer) {
  if (buffer.framebuffer) gl_.glDeleteFramebuffers(1, &buffer.framebuffer);
  if (buffer.color) gl_.glDeleteRenderbuffers(1, &buffer.color);
  if (buffer.depth) gl_.glDeleteRenderbuffers(1, &buffer.depth);
  buffer = {};
}

RenderTarget::Buffer RenderTarget::Make(int width, int height, int samples, bool withDepth) {
  Buffer b;
  gl_.glGenFramebuffers(1, &b.framebuffer);
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
  gl_.glGenRenderbuffers(1, &b.color);
  gl_.glBindRenderbuffer(GL_RENDERBUFFER, b.color);
  gl_.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.color);
  if (withDepth) {
    gl_.glGenRenderbuffers(1, &b.depth);
    gl_.glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
    gl_.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
    gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
  }
  return b;
}

void RenderTarget::Begin(int width, int height, int samples) {
  GLint most = 0;
  gl_.glGetIntegerv(GL_MAX_SAMPLES, &most);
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

void RenderTarget::Present(int width, int height) {
  GLuint source = drawn_.framebuffer;
  const bool scaled = width != width_ || height != height_;
  if (samples_ > 0 && scaled) {
    // Multisampled pixels are resolved at their own size before any scaling; unscaled, the
    // blit into the window resolves them, and the buffer is never made.
    if (!resolved_.framebuffer) resolved_ = Make(width_, height_, 0, false);
    gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_.framebuffer);
    gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer);
    gl_.glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    source = resolved_.framebuffer;
  }
  gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                        scaled ? GL_LINEAR : GL_NEAREST);
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.glViewport(0, 0, width, height);
}

}  // namespace platform::gl
