#pragma once
// A linked GLSL program. Sources are written without a version line: the desktop build prepends
// "#version 330 core", a GLES 3.0 build "#version 300 es" with default precisions, so one text
// serves both (keep to the GLSL both accept: in/out, texture(), layout(location) on inputs).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  // The uniform's location (-1 when the program has none of that name). Asked of GL once per
  // name; later calls read the program's small cache.
  GLint Uniform(const char* name) const;

 private:
  GLuint program_ = 0;
  mutable std::vector<std::pair<std::string, GLint>> locations_;
};

// The version line (and precisions) this build puts before every shader.
std::string ShaderPrelude();

}  // namespace fh
