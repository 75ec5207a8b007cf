#pragma once
// The OpenGL entry points the front end uses, loaded through SDL once a context exists.
// Only functions that OpenGL 3.3 core and OpenGL ES 3.0 share are listed, so a phone build needs
// no second renderer. The pointers live in namespace fh, so they never clash with the C symbols
// of the system's GL library.
#include <GL/glcorearb.h>

#include <string>

namespace fh {

// OpenGL ES (and WebGL 2) clears depth with a float; the desktop with a double.
#if defined(FH_GLES)
#define FH_GL_CLEAR_DEPTH(X) X(PFNGLCLEARDEPTHFPROC, glClearDepthf)
#else
#define FH_GL_CLEAR_DEPTH(X) X(PFNGLCLEARDEPTHPROC, glClearDepth)
#endif

#define FH_GL_FUNCTIONS(X)                                                                       \
  X(PFNGLCLEARPROC, glClear)                                                                     \
  X(PFNGLCLEARCOLORPROC, glClearColor)                                                           \
  FH_GL_CLEAR_DEPTH(X)                                                                           \
  X(PFNGLVIEWPORTPROC, glViewport)                                                               \
  X(PFNGLSCISSORPROC, glScissor)                                                                 \
  X(PFNGLENABLEPROC, glEnable)                                                                   \
  X(PFNGLDISABLEPROC, glDisable)                                                                 \
  X(PFNGLBLENDFUNCPROC, glBlendFunc)                                                             \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                             \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                             \
  X(PFNGLDEPTHMASKPROC, glDepthMask)                                                             \
  X(PFNGLCULLFACEPROC, glCullFace)                                                               \
  X(PFNGLFRONTFACEPROC, glFrontFace)                                                             \
  X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                                     \
  X(PFNGLGETERRORPROC, glGetError)                                                               \
  X(PFNGLGETSTRINGPROC, glGetString)                                                             \
  X(PFNGLFINISHPROC, glFinish)                                                                   \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                         \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                         \
  X(PFNGLREADPIXELSPROC, glReadPixels)                                                           \
  X(PFNGLREADBUFFERPROC, glReadBuffer)                                                           \
  X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                                         \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                                                         \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                   \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                         \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                     \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                           \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                     \
  X(PFNGLTEXPARAMETERFVPROC, glTexParameterfv)                                                   \
  X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                                   \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                           \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                     \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                           \
  X(PFNGLBUFFERDATAPROC, glBufferData)                                                           \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                     \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                 \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                           \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                 \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                 \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                         \
  X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                                         \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                           \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                                       \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                                     \
  X(PFNGLCREATESHADERPROC, glCreateShader)                                                       \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                                                       \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                       \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                     \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                         \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                               \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                     \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                                     \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                                                       \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                         \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                       \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                             \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                           \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                           \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                                                             \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                                                             \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                                                             \
  X(PFNGLUNIFORM3FPROC, glUniform3f)                                                             \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                                                             \
  X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)                                               \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                               \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                                 \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                           \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                                 \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                                       \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                                   \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                                               \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                                         \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                                               \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample)                   \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)                                 \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                                                 \
  X(PFNGLGENQUERIESPROC, glGenQueries)                                                           \
  X(PFNGLDELETEQUERIESPROC, glDeleteQueries)                                                     \
  X(PFNGLBEGINQUERYPROC, glBeginQuery)                                                           \
  X(PFNGLENDQUERYPROC, glEndQuery)                                                               \
  X(PFNGLGETQUERYOBJECTUIVPROC, glGetQueryObjectuiv)

#define FH_GL_DECLARE(type, name) extern type name;
// The list writes out one declaration per row, so a new row needs no further edit here or in
// GlApi.cpp.
FH_GL_FUNCTIONS(FH_GL_DECLARE)
#undef FH_GL_DECLARE
#if defined(FH_GLES)
inline void glClearDepth(double depth) { glClearDepthf(static_cast<float>(depth)); }
#endif

// Loads every entry point from the current context. False (with a log line naming the first
// missing one) when the driver lacks any of them.
bool LoadGl();

// The name of what draws for the current context: GL_RENDERER, except in a browser, whose WebGL
// names itself there ("WebKit WebGL") and tells the driver behind it, where it does, through
// WEBGL_debug_renderer_info. Whether the pixels are shaded on the CPU is read from this name.
std::string GlRendererName();

// What the frame cost the GPU, counted by the renderers since the front end reset it: draw
// calls, passes that touch every pixel of their target (the sky, a multisample resolve, the
// 3D pass's scale-up), the pixels the 3D pass renders at (its target's area), the triangles
// drawn (every pass's, instances counted) and, when the renderer is asked to count it, the 3D
// pass's overdraw (see Renderer3D::CountOverdraw).
struct GlStats {
  int drawCalls = 0;
  int fullScreenPasses = 0;
  long scenePixels = 0;
  long triangles = 0;
  float overdraw = -1.0f;  // -1: not counted
};
// Returns a reference to the one shared object, so "FrameGlStats() = {}" resets the counts for
// everybody and "++FrameGlStats().drawCalls" adds to them. Copy the values out to keep them past
// the next reset. The fields are plain numbers without a lock, so count from the thread that
// draws.
GlStats& FrameGlStats();

}  // namespace fh
