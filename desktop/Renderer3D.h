#pragma once
// Draws the 3D side of the active scene: every enabled MeshVisual on an object active in the
// scene, through the main camera (SceneView.h), as instanced draws (one per unit mesh and pass,
// so a frame stays far under 100 draw calls however many trees the forest has).
//
// Passes: shadow map (quality 3) -> sky -> opaque meshes and terrain -> blob shadows (quality 1
// and 2) -> translucent meshes -> water. Quality also sets the anti-aliasing (none, 2x, 4x
// multisampling) and the draw distances' share (SceneView.h).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "desktop/GpuMesh.h"
#include "desktop/SceneView.h"
#include "desktop/Shader.h"

namespace fh {

class Engine;
class GameObject;
class MeshVisual;
struct Model;

class Renderer3D {
 public:
  Renderer3D();
  ~Renderer3D();
  Renderer3D(const Renderer3D&) = delete;
  Renderer3D& operator=(const Renderer3D&) = delete;

  // Compiles the shaders and uploads the unit meshes. False when the GL context cannot.
  bool Init();
  // Draws the scene into the default framebuffer, `width` by `height` pixels. `seconds` drives
  // the water, the spinning coins and the floating ghosts (real time, so a paused hunt still moves).
  void Render(const Engine& engine, int width, int height, float seconds);
  // Objects drawn last frame (after culling).
  int DrawnObjects() const { return drawnObjects_; }

 private:
  struct Lists;
  struct Motion {
    Vec3 last{0.0f};
    float speed = 0.0f;
    float phase = 0.0f;
    std::uint64_t seenFrame = 0;
  };

  void Gather(const Engine& engine, const SceneView& view, const glm::mat4& viewProj, float seconds);
  void Collect(const GameObject& object, const SceneView& view, const glm::mat4& viewProj, float seconds);
  void AddVisual(const GameObject& object, const MeshVisual& visual, const glm::mat4& world, float seconds);
  void AddModel(const GameObject& object, const Model& model, const MeshVisual& visual, const glm::mat4& world,
                float seconds);
  void AddBlob(const GameObject& object, const Vec3& size);
  float GroundHeight(const Vec3& world, float fallback) const;
  GpuMesh& TerrainMesh(const Vec3& size);
  void PrepareTargets(int width, int height, int samples);
  void RenderShadowMap(const SceneView& view, glm::mat4& lightViewProj);

  bool ready_ = false;
  Shader lit_, depth_, sky_, water_, blob_;
  std::vector<std::unique_ptr<GpuMesh>> base_;
  GpuMesh grid_;
  std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> terrains_;  // by quantised size
  std::unique_ptr<Lists> lists_;
  std::unordered_map<std::uint64_t, Motion> motion_;
  std::uint64_t frame_ = 0;
  int drawnObjects_ = 0;
  const GameObject* terrainObject_ = nullptr;
  Vec3 terrainSize_{0.0f};
  int shadowsMode_ = 0;

  GLuint emptyVao_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int msaaWidth_ = 0, msaaHeight_ = 0, msaaSamples_ = 0;
};

}  // namespace fh
