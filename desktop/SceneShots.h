#pragma once
// The UI's pictures of little 3D scenes (ShotCatalogue.h): each shot is drawn once by the 3D
// renderer into a texture of its own, the first time the UI asks for it, and kept while the front
// end lives. A shot is a still, the same on every run (its clouds and creatures at time 0), so it
// costs one 3D pass in the frame that first shows it.
#include <string>
#include <string_view>
#include <unordered_map>

#include "desktop/GlApi.h"
#include "desktop/ShotCatalogue.h"

namespace fh {

class Renderer3D;

struct ShotTexture {
  GLuint texture = 0;  // 0: not available (no such shot, or no off-screen target)
  ShotSize size;       // rows bottom up, as GL renders them
};

class SceneShots {
 public:
  // `catalogue`: the shots there are (null: none).
  SceneShots(Renderer3D& renderer, const ShotCatalogue* catalogue) : renderer_(renderer), catalogue_(catalogue) {}
  ~SceneShots();
  SceneShots(const SceneShots&) = delete;
  SceneShots& operator=(const SceneShots&) = delete;

  // Shot `name`'s picture, drawn now if it has not been yet. Leaves the framebuffer, viewport and
  // blending as the UI had them. An unknown name or a refused target is logged once.
  const ShotTexture& Get(std::string_view name);

 private:
  struct Shot {
    ShotTexture picture;
    GLuint fbo = 0, depth = 0;
  };
  void Render(std::string_view name, Shot& shot);

  Renderer3D& renderer_;
  const ShotCatalogue* catalogue_;
  std::unordered_map<std::string, Shot> shots_;
};

}  // namespace fh
