/*
 * Expands the header's function list twice, first into null pointers and then into lookups by
 * name.
 */
#include "desktop/GlApi.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/Log.h"

namespace fh {

#define FH_GL_DEFINE(type, name) type name = nullptr;
FH_GL_FUNCTIONS(FH_GL_DEFINE)
#undef FH_GL_DEFINE

bool LoadGl() {
// Stops at the first missing name; pointers loaded before it stay set.
#define FH_GL_LOAD(type, name)                                                   \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                   \
  if (!name) {                                                                   \
    Log(std::string("window: the OpenGL driver has no ") + #name + "; cannot draw"); \
    return false;                                                                \
  }
  FH_GL_FUNCTIONS(FH_GL_LOAD)
#undef FH_GL_LOAD
  return true;
}

// One shared set of counters, zeroed at first use and then by FrontEnd::Draw.
GlStats& FrameGlStats() {
  static GlStats stats;
  return stats;
}

}  // namespace fh
