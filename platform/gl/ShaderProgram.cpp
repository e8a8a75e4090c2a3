#include "platform/gl/ShaderProgram.h"

namespace platform::gl {
namespace {

#if defined(CITYBUS_GLES)
// High precision throughout: world positions some hundred metres out, fog distances and the
// sun's map coordinates lose whole texels and centimetres at medium (16-bit) precision, which
// GLES drivers are free to use, and the road then sinks under the grass.
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\n";
#else
constexpr const char* kHeader = "#version 330 core\n";
#endif

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) gl_.glDeleteProgram(program_);
}

GLuint ShaderProgram::Compile(GLenum type, const std::string& body, std::string& error) {
  GLuint shader = gl_.glCreateShader(type);
  std::string source = kHeader + body;
  const char* text = source.c_str();
  gl_.glShaderSource(shader, 1, &text, nullptr);
  gl_.glCompileShader(shader);
  GLint ok = 0;
  gl_.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[1024] = {};
  gl_.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string("shader does not compile: ") + log;
  gl_.glDeleteShader(shader);
  return 0;
}

bool ShaderProgram::Build(const std::string& vertexBody, const std::string& fragmentBody,
                          std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentBody, error) : 0;
  if (!fs) {
    if (vs) gl_.glDeleteShader(vs);
    return false;
  }
  program_ = gl_.glCreateProgram();
  gl_.glAttachShader(program_, vs);
  gl_.glAttachShader(program_, fs);
  gl_.glLinkProgram(program_);
  // Detached, the shaders are really deleted: the driver frees their compiled code now rather
  // than keeping it for the program's whole life.
  gl_.glDetachShader(program_, vs);
  gl_.glDetachShader(program_, fs);
  gl_.glDeleteShader(vs);
  gl_.glDeleteShader(fs);
  GLint ok = 0;
  gl_.glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok) return true;
  char log[1024] = {};
  gl_.glGetProgramInfoLog(program_, sizeof log, nullptr, log);
  error = std::string("shader program does not link: ") + log;
  return false;
}

}  // namespace platform::gl
