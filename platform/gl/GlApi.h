// The OpenGL 3.3 core entry points the renderer uses, fetched through the window's loader so
// nothing links libGL. Every call goes through this table.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <string>

namespace platform::gl {

// clang-format off
#define CITYBUS_GL_FUNCTIONS(X) \
  X(glGetString) X(glGetError) X(glViewport) X(glClearColor) X(glClear) X(glEnable) \
  X(glDisable) X(glBlendFunc) X(glDepthMask) X(glCullFace) X(glScissor) X(glReadPixels) \
  X(glPixelStorei) X(glCreateShader) X(glShaderSource) X(glCompileShader) X(glGetShaderiv) \
  X(glGetShaderInfoLog) X(glDeleteShader) X(glCreateProgram) X(glAttachShader) \
  X(glLinkProgram) X(glGetProgramiv) X(glGetProgramInfoLog) X(glDeleteProgram) \
  X(glUseProgram) X(glGetUniformLocation) X(glUniformMatrix4fv) X(glUniform4fv) \
  X(glUniform3fv) X(glUniform1i) X(glUniform1f) X(glGenVertexArrays) X(glBindVertexArray) \
  X(glDeleteVertexArrays) X(glGenBuffers) X(glBindBuffer) X(glBufferData) \
  X(glDeleteBuffers) X(glEnableVertexAttribArray) X(glVertexAttribPointer) X(glDrawArrays) \
  X(glDrawElements) X(glGenTextures) X(glBindTexture) X(glTexImage2D) X(glTexParameteri) \
  X(glDeleteTextures) X(glActiveTexture) X(glDrawElementsInstanced) X(glVertexAttribDivisor) \
  X(glBufferSubData) X(glGenFramebuffers) X(glBindFramebuffer) X(glFramebufferTexture2D) \
  X(glDeleteFramebuffers) X(glCheckFramebufferStatus) X(glGenRenderbuffers) \
  X(glBindRenderbuffer) X(glRenderbufferStorageMultisample) X(glFramebufferRenderbuffer) \
  X(glDeleteRenderbuffers) X(glBlitFramebuffer) X(glUniform2fv) X(glFrontFace) X(glDepthFunc) \
  X(glPolygonOffset) X(glDrawBuffers) X(glReadBuffer) X(glGetIntegerv) X(glColorMask) \
  X(glDrawArraysInstanced) X(glDetachShader) X(glFlush) X(glDepthRangef)
// clang-format on

#define CITYBUS_GL_DECLARE(name) decltype(&::name) name = nullptr;

struct GlApi {
  CITYBUS_GL_FUNCTIONS(CITYBUS_GL_DECLARE)
};

#undef CITYBUS_GL_DECLARE

using ProcLoader = void* (*)(const char* name);

// Fills every entry point through `loader`; false with `error` naming the first one missing.
bool LoadGl(GlApi& api, ProcLoader loader, std::string& error);

}  // namespace platform::gl
