#pragma once
// The walkable ground of the scene: a navigation mesh built with Recast from the ground and the
// obstacles when the scene loads (on the first query after a load, or by Build()), and the path
// queries NavAgents use (Detour).
//
// Ground: the rectangle and height function a scene builder gives SetGround, else the first
// terrain visual (MeshVisual Shape::Terrain) active in the scene: its size.x by size.z
// footprint around its object, at the object's height plus TerrainRelief (unturned). Obstacles: the enabled colliders flagged
// navObstacle on objects active in the scene at build time; their footprints, widened by the
// agent radius, are not walkable.
//
// When there is no ground or the build fails, the log says so once and agents fall back to
// walking straight at their destination, clamped into the ground rectangle (when known) at the
// ground's height. Positions are world units; agents use the horizontal plane (x, z) for
// distances to their destination.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/FrameSystem.h"
#include "platform/Math.h"

namespace fh {

class Navigation : public FrameSystem {
 public:
  // Runs in the contacts step only to build a mesh that a scene load left unbuilt; agents move
  // in their own ticks.
  static constexpr FramePhase kPhase = FramePhase::Contacts;

  using HeightFunction = std::function<float(float x, float z)>;

  // What the mesh is built for (world units, degrees). Usual animals are about 1 unit wide.
  struct Settings {
    float cellSize = 0.5f;     // horizontal voxel; raised automatically past kMaxCells
    float cellHeight = 0.2f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.6f;
    float maxSlopeDegrees = 45.0f;
  };
  static constexpr long kMaxCells = 4'000'000;  // voxel columns of one build (memory and time)
  static constexpr int kMaxCorners = 64;       // corners of one path; a longer one is walked in parts

  explicit Navigation(Engine& engine);
  ~Navigation() override;

  Settings settings;

  // The ground of the next build: the rectangle [min, max] in (x, z) and its height there. A
  // scene builder sets it; a scene load clears it.
  void SetGround(Vec2 min, Vec2 max, HeightFunction height);

  // Builds now from the scene; false (logged) when it fell back to straight walking.
  bool Build();
  // Builds unless this scene already has (or tried).
  void EnsureBuilt();
  bool HasMesh() const;
  // Whether a ground is known (set, or found by a build): ClampToGround then gives its height.
  bool HasGround() const { return hasGround_; }
  // Changes each build, so an agent knows its polygon reference went stale.
  std::uint32_t Generation() const { return generation_; }

  // ---- Queries (agents) -----------------------------------------------------------------
  // The corners of the path from `from` to the walkable point nearest `to`, the last corner
  // being that point. With no mesh: the one corner ClampToGround(to). False when neither end
  // is near walkable ground (corners then empty).
  bool FindPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners);
  // Moves from `from` toward `to` staying on walkable ground; `polygon` is the agent's
  // reference (0: unknown), kept up to date. With no mesh: ClampToGround(to).
  Vec3 MoveAlongSurface(std::uint32_t& polygon, const Vec3& from, const Vec3& to);
  // `p` held inside the ground rectangle at the ground's height (unchanged when no ground).
  Vec3 ClampToGround(const Vec3& p) const;

  void Step(Engine& engine) override;
  void SceneUnloaded(Engine& engine) override;

 private:
  struct Mesh;
  bool FindGround();
  bool BuildMesh();
  static std::shared_ptr<const Mesh> CachedMesh(const std::vector<float>& key);
  static void CacheMesh(std::vector<float> key, std::shared_ptr<const Mesh> mesh);

  Engine* engine_;
  bool hasGround_ = false;
  bool groundFromScene_ = false;  // set by SetGround (not found in the scene)
  Vec2 groundMin_{0.0f}, groundMax_{0.0f};
  HeightFunction height_;
  bool attempted_ = false;
  std::uint32_t generation_ = 1;
  // Shared: a mesh depends only on what it was built from, so later builds from the same ground,
  // obstacles and settings (the same level played again, in this or another run of the process)
  // take it from a small cache instead of building it again.
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace fh
