/*
 * Draws named 3D scenes into textures that the UI shows as pictures. Get looks a name up in a map
 * and, on the first request, has Render build the scene in a short-lived engine and draw it
 * through the shared renderer into a framebuffer held by that map entry. A failed shot stays in
 * the map with texture 0, so it is not tried again. The GL objects live until the destructor,
 * which therefore needs the GL context current, as Get does.
 */
#include "desktop/SceneShots.h"

#include "desktop/Renderer3D.h"
#include "desktop/SceneView.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"

namespace fh {

SceneShots::~SceneShots() {
  for (auto& [name, shot] : shots_) {
    if (shot.picture.texture) glDeleteTextures(1, &shot.picture.texture);
    if (shot.depth) glDeleteRenderbuffers(1, &shot.depth);
    if (shot.fbo) glDeleteFramebuffers(1, &shot.fbo);
  }
}

const ShotTexture& SceneShots::Get(std::string_view name) {
  // Adding later shots may rehash the map but does not move its elements, so references handed out
  // earlier stay valid.
  auto [it, fresh] = shots_.try_emplace(std::string(name));
  if (fresh) Render(name, it->second);
  return it->second.picture;
}

void SceneShots::Render(std::string_view name, Shot& shot) {
  const ShotSize size = catalogue_ ? catalogue_->pixels(name) : ShotSize{};
  // An engine of the shot's own, at the best quality: it is drawn once.
  ProgressStore store;
  Engine engine(store);
  engine.SetQualityLevel(3);
  // With no catalogue the width has to come out as 0 or less, so that this test stops before
  // catalogue_ is dereferenced.
  if (size.width <= 0 || !catalogue_->build(engine, name)) {
    Log("ui: no shot named '" + std::string(name) + "'; drawing a plain picture");
    return;
  }
  GLint viewport[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGenTextures(1, &shot.picture.texture);
  glBindTexture(GL_TEXTURE_2D, shot.picture.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has a single level, so the minifying filter must be one without mipmaps; GL's
  // default would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &shot.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, shot.depth);
  // 0 samples means single-sampled, which matches the texture: a framebuffer whose attachments
  // differ in sample count is not complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_DEPTH_COMPONENT24, size.width, size.height);
  glGenFramebuffers(1, &shot.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shot.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shot.picture.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, shot.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log("ui: no off-screen target for shot '" + std::string(name) + "'; drawing a plain picture");
    glDeleteTextures(1, &shot.picture.texture);
    // Zero tells the UI there is no picture; the depth buffer and framebuffer stay in the entry
    // for the destructor.
    shot.picture.texture = 0;
    return;
  }
  shot.picture.size = size;
  renderer_.Render(engine, FindSceneView(engine), size.width, size.height, 0.0f, 1.0f, shot.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace fh
