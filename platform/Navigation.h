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
// A built mesh is kept in memory for the process and, when the application gives a folder, on
// disk for later launches, both keyed by a hash of everything it was built from (NavMeshBuild.h),
// so the same level played again loads its mesh instead of building it. A game may also ship
// meshes made ahead by the same build of its code (the web page carries them in its data, having
// no thread to build on; `fernhollow navmeshes` makes them): a read-only folder of the same
// files, looked up after the disk cache. The key hashes the input bit for bit, and another
// build's sin and cos round the ground's heights and the scenery's places differently, so only
// meshes made by the same build match. The scene's mesh is made
// in the contacts step of the scene's first frame (once the level's objects are shown), or at the
// first query before that; with buildOnWorker a build that has to happen runs on a worker
// thread, and agents walk straight until it is ready.
//
// When there is no ground or the build fails, the log says so once and agents fall back to
// walking straight at their destination, clamped into the ground rectangle (when known) at the
// ground's height. Positions are world units; agents use the horizontal plane (x, z) for
// distances to their destination.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameSystem.h"
#include "platform/Math.h"

namespace fh {

struct NavMeshInput;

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
  // Build on a worker thread instead of inside the frame. Off by default: a headless run must
  // replay exactly, and when the mesh arrives would depend on the wall clock.
  bool buildOnWorker = false;

  // Where meshes are kept between launches (empty: in memory only). Process-wide, like the
  // memory cache; set by the application before a scene loads.
  static void SetDiskCacheFolder(std::filesystem::path folder);
  // Where the meshes shipped with the game are (empty: none); read only, never written.
  static void SetShippedFolder(std::filesystem::path folder);
  // Forgets the meshes kept in memory, so the next build is cold (benchmarks, tests).
  static void ClearMemoryCache();

  // Where the scene's mesh came from.
  enum class Source { None, Built, Memory, Disk, Shipped };
  Source MeshSource() const { return source_; }
  bool IsBuilding() const { return worker_.valid(); }

  // The ground of the next build: the rectangle [min, max] in (x, z) and its height there. A
  // scene builder sets it; a scene load clears it.
  void SetGround(Vec2 min, Vec2 max, HeightFunction height);

  // Makes the mesh from the scene now (from a cache, by building, or by starting the worker);
  // false (logged) when it fell back to straight walking.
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
  // reference (0: unknown), kept up to date. The result stands at the ground's height (the
  // mesh's where no ground height is known). With no mesh: ClampToGround(to).
  Vec3 MoveAlongSurface(std::uint32_t& polygon, const Vec3& from, const Vec3& to);
  // `p` held inside the ground rectangle at the ground's height (unchanged when no ground).
  Vec3 ClampToGround(const Vec3& p) const;

  void Step(Engine& engine) override;
  void SceneUnloaded(Engine& engine) override;

 private:
  struct Mesh;
  // What a build hands back to the frame thread (which alone logs and touches the scene).
  struct BuildResult {
    std::uint64_t key = 0;
    bool ok = false;
    std::vector<unsigned char> data;
    std::string error;      // the step that failed
    std::string fileError;  // keeping it on disk failed (the mesh is still used)
  };
  bool FindGround();
  bool GatherInput(NavMeshInput& input);
  bool Finish(BuildResult result);
  // The mesh of `input` (whose Key() is `key`) from the file `folder` holds for it, as from
  // `source` (Disk or Shipped); a file that is there but unusable is logged and passed over.
  bool LoadFile(const std::filesystem::path& folder, const NavMeshInput& input, std::uint64_t key, Source source);
  static std::shared_ptr<const Mesh> MakeMesh(const std::vector<unsigned char>& data);
  static std::shared_ptr<const Mesh> CachedMesh(std::uint64_t key);
  static void CacheMesh(std::uint64_t key, std::shared_ptr<const Mesh> mesh);

  Engine* engine_;
  bool hasGround_ = false;
  bool groundFromScene_ = false;  // set by SetGround (not found in the scene)
  Vec2 groundMin_{0.0f}, groundMax_{0.0f};
  HeightFunction height_;
  bool attempted_ = false;
  bool sceneSearched_ = false;  // the first frame's look for ground in this scene was made
  Source source_ = Source::None;
  std::future<BuildResult> worker_;
  std::uint32_t generation_ = 1;
  // Shared: a mesh depends only on what it was built from, so later builds from the same ground,
  // obstacles and settings (the same level played again, in this or another run of the process)
  // take it from a small cache instead of building it again.
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace fh
