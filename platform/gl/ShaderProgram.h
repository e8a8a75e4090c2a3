// A compiled and linked GLSL program. Shader bodies are written once in the subset that GLSL
// 3.30 core and GLSL ES 3.00 share; the version line is added here for the platform.
#pragma once

#include <string>

#include "platform/gl/GlApi.h"

namespace platform::gl {

class ShaderProgram {
 public:
  explicit ShaderProgram(const GlApi& gl) : gl_(gl) {}
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with `error` holding the compiler's or linker's log.
  bool Build(const std::string& vertexBody, const std::string& fragmentBody, std::string& error);
  void Use() const { gl_.glUseProgram(program_); }
  GLint Uniform(const char* name) const { return gl_.glGetUniformLocation(program_, name); }

 private:
  GLuint Compile(GLenum type, const std::string& body, std::string& error);

  const GlApi& gl_;
  GLuint program_ = 0;
};

}  // namespace platform::gl
