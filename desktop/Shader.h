#pragma once
// A linked GLSL program. Sources are written without a version line: the desktop build prepends
// "#version 330 core", a GLES 3.0 build "#version 300 es" with default precisions, so one text
// serves both (keep to the GLSL both accept: in/out, texture(), layout(location) on inputs).
#include <string>
#include <string_view>

#include "desktop/GlApi.h"

namespace fh {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // False (with the compiler's log) when a stage does not compile or the program does not link.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  GLuint Id() const { return program_; }

 private:
  GLuint program_ = 0;
};

// The version line (and precisions) this build puts before every shader.
std::string ShaderPrelude();

}  // namespace fh
