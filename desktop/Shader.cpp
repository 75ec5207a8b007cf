/*
 * Compiles two GLSL bodies, each with the build's prelude in front, links them into one program
 * and then answers uniform lookups by name. A stage or link that fails is logged with the driver's
 * own text and makes Build return false. Everything here calls GL directly, so a context must be
 * current.
 */
#include "desktop/Shader.h"

#include "platform/Log.h"

namespace fh {

std::string ShaderPrelude() {
#if defined(FH_GLES)
  return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
  return "#version 330 core\n";
#endif
}

namespace {

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
  const std::string source = ShaderPrelude() + std::string(body);
  const char* text = source.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so log.data() is a valid empty string even when the driver reports
    // length 0.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    Log(std::string("renderer: shader '") + std::string(name) + (stage == GL_VERTEX_SHADER ? "' vertex" : "' fragment") +
        " stage does not compile: " + log.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Shader::~Shader() {
  // The entry point is tested too: nothing is called while glDeleteProgram is null.
  if (program_ && glDeleteProgram) glDeleteProgram(program_);
}

bool Shader::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  // Both stages compile before either result is tested, so one run logs the errors of both.
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) return false;
  program_ = glCreateProgram();
  locations_.clear();  // a rebuilt program has locations of its own
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // A shader attached to a program is only marked here; GL frees it when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    Log(std::string("renderer: shader '") + std::string(name) + "' does not link: " + log);
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

GLint Shader::Uniform(const char* name) const {
  for (const auto& [known, location] : locations_)
    if (known == name) return location;
  const GLint location = glGetUniformLocation(program_, name);
  // A -1 is stored as well, so a name the program lacks is also asked for just once.
  locations_.emplace_back(name, location);
  return location;
}

}  // namespace fh
