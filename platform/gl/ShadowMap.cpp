#include "platform/gl/ShadowMap.h"

#include <cmath>

namespace platform::gl {

ShadowMap::~ShadowMap() {
  Release();
}

void ShadowMap::Release() {
  if (framebuffer_) gl_.glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) gl_.glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  size_ = 0;
}

void ShadowMap::Make(int size) {
  Release();
  size_ = size;
  gl_.glGenTextures(1, &texture_);
  gl_.glBindTexture(GL_TEXTURE_2D, texture_);
  // 16 bits part the sun's depth range in steps far finer than the shadow bias, at half the
  // memory and reads of 24.
  gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_SHORT, nullptr);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl_.glGenFramebuffers(1, &framebuffer_);
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  GLenum none = GL_NONE;
  gl_.glDrawBuffers(1, &none);
  gl_.glReadBuffer(GL_NONE);
}

Mat4 ShadowMap::SunMatrix(Vec3 focus, Vec3 towardSun, float reach, int size) {
  const float half = reach / 2;
  const float depth = reach * 2 + 200;  // tall buildings beyond the square still cast into it
  Vec3 up = std::fabs(towardSun.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  Mat4 view = Mat4::LookAt(focus + towardSun * (depth / 2), focus, up);
  // Whole texels in the sun's view, so the map does not swim under the camera.
  const float texel = reach / static_cast<float>(size);
  Vec3 shifted = view.TransformPoint(focus);
  view.m[12] -= shifted.x - std::round(shifted.x / texel) * texel;
  view.m[13] -= shifted.y - std::round(shifted.y / texel) * texel;
  Mat4 projection;
  projection.m[0] = 1 / half;
  projection.m[5] = 1 / half;
  projection.m[10] = -2 / depth;
  projection.m[14] = -1;  // eye-space depth 0 .. -depth onto -1 .. 1
  return projection * view;
}

Mat4 ShadowMap::Begin(int size, Vec3 focus, Vec3 towardSun, float reach) {
  if (size != size_) Make(size);
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.glViewport(0, 0, size, size);
  gl_.glClear(GL_DEPTH_BUFFER_BIT);
  sunMatrix_ = SunMatrix(focus, towardSun, reach, size);
  return sunMatrix_;
}

}  // namespace platform::gl
