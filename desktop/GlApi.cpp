/*
 * Defines the GL function pointers and fills them from the context current when LoadGl runs. One
 * macro list drives both steps, so a listed function is always both defined and loaded. The
 * renderer's name and the frame's shared draw counters are served from here too.
 */
#include "desktop/GlApi.h"

#include <SDL2/SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <string>

#include "platform/Log.h"

namespace fh {

// Null until loaded, which lets code test a pointer before calling through it.
#define FH_GL_DEFINE(type, name) type name = nullptr;
FH_GL_FUNCTIONS(FH_GL_DEFINE)
#undef FH_GL_DEFINE

bool LoadGl() {
// The first missing function ends the load, leaving those listed after it unloaded.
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

#if defined(__EMSCRIPTEN__)
namespace {
// The browser's name for the driver behind the current WebGL context, into `out` (`size` bytes);
// false where the browser keeps it to itself.
EM_JS(int, UnmaskedRendererName, (char* out, int size), {
  var gl = GL.currentContext && GL.currentContext.GLctx;
  var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : null;
  if (typeof name !== "string" || !name) return 0;
  stringToUTF8(name, out, size);
  return 1;
});
}  // namespace
#endif

std::string GlRendererName() {
#if defined(__EMSCRIPTEN__)
  char unmasked[256] = {};
  if (UnmaskedRendererName(unmasked, static_cast<int>(sizeof unmasked))) return unmasked;
#endif
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString gives null on an error, and a std::string must not be built from null.
  return name ? name : "";
}

GlStats& FrameGlStats() {
  static GlStats stats;
  return stats;
}

}  // namespace fh
