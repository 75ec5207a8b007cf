/*
 * Sets OpenGL state by comparing the wanted state with the last one applied and issuing only the
 * calls that differ. This holds only while nothing else touches these settings, so after other
 * drawing the cache must be emptied by Reset or Leave before the next Apply.
 */
#include "desktop/RenderState.h"

#include "desktop/GlApi.h"

namespace fh {

namespace {
void Switch(GLenum capability, bool on) {
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}
}  // namespace

RenderState GroupRenderState(DrawPass pass, DrawGroup group) {
  RenderState s = PassRenderState(pass);
  if (group == DrawGroup::GroundCover) s.cullBack = false;
  return s;
}

void StateCache::Apply(const RenderState& s) {
  const bool all = !current_;
  if (all) {
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see SceneView::View: the view mirrors x
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  const RenderState was = all ? RenderState{} : *current_;
  if (all || s.depthTest != was.depthTest) Switch(GL_DEPTH_TEST, s.depthTest);
  if (all || s.depthWrite != was.depthWrite) glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
  if (all || s.blend != was.blend) Switch(GL_BLEND, s.blend);
  if (all || s.cullBack != was.cullBack) Switch(GL_CULL_FACE, s.cullBack);
  const bool offset = s.offsetFactor != 0.0f || s.offsetUnits != 0.0f;
  const bool wasOffset = was.offsetFactor != 0.0f || was.offsetUnits != 0.0f;
  if (all || offset != wasOffset) Switch(GL_POLYGON_OFFSET_FILL, offset);
  // Going from -2 to off skips this call; switching on again finds 0 in was, so the values are
  // sent anew.
  if (offset && (all || s.offsetFactor != was.offsetFactor || s.offsetUnits != was.offsetUnits))
    glPolygonOffset(s.offsetFactor, s.offsetUnits);
  current_ = s;
}

void StateCache::Leave() {
  Apply(PassRenderState(DrawPass::Resolve));
  // This bypasses the cache, so current_ is cleared next and the following Apply sets clockwise
  // again.
  glFrontFace(GL_CCW);
  current_.reset();
}

}  // namespace fh
