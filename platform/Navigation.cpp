/*
 * Turns the scene's ground and its navObstacle colliders into a Detour mesh, then answers path and
 * movement queries on it. Build gathers the input, hashes it to a key and tries memory, the disk
 * folder and the shipped folder in that order before it builds. The two agent queries call
 * EnsureBuilt first and fall back to ClampToGround without a mesh. With buildOnWorker the result
 * comes back through worker_, and a later Step hands it to Finish. The mesh cache and both folders
 * are shared by the whole process under one mutex.
 */
#include "platform/Navigation.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshVisual.h"
#include "platform/NavMeshBuild.h"
#include "platform/NavMeshFile.h"
#include "platform/TerrainRelief.h"

namespace fh {
namespace {

constexpr int kMaxGroundSegments = 256;  // per side of the ground's triangle grid
// A path crossing more than 512 polygons is cut off there. FindPath then treats it like a partial
// path and ends at the last polygon it holds.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxVisited = 16;
// Half sizes of the search box, so this one spans 4 x 8 x 4 units. The far box is used in FindPath
// only when the near one finds no polygon.
constexpr float kNearExtent[3] = {2.0f, 4.0f, 2.0f};
constexpr float kFarExtent[3] = {12.0f, 16.0f, 12.0f};

// Visits a parent before its children. An inactive or destroyed object ends the walk for its whole
// subtree.
void ForEachActive(GameObject* o, const std::function<void(GameObject&)>& f) {
  if (!o->ActiveInHierarchy() || o->IsDestroyed()) return;
  f(*o);
  for (GameObject* c : o->Children()) ForEachActive(c, f);
}

Vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

// Owns both Detour objects. The query points into the mesh, so it is freed first; both free calls
// accept null, which lets MakeMesh drop a half-made one. The query holds the working state of a
// search, and cached meshes are shared between Navigation objects, so searches on one mesh must
// not overlap.
struct Navigation::Mesh {
  dtNavMesh* nav = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  ~Mesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(nav);
  }
};

namespace {
// Meshes of this process, newest last, and the folder meshes are kept in between launches.
// Frame-thread use only, like the rest of the engine, but several engines (tests, benchmarks)
// may share them.
struct MeshCacheEntry {
  std::uint64_t key;
  // Held as void because Mesh is a private type of Navigation and cannot be named here. The
  // shared_ptr remembers the real deleter, and CachedMesh casts it back.
  std::shared_ptr<const void> mesh;
};
constexpr std::size_t kMeshCacheSize = 16;
// Guards the cache and both folder paths. It is not recursive, so no code holding it may call
// CachedMesh, CacheMesh or the setters.
std::mutex g_meshCacheMutex;
std::vector<MeshCacheEntry>& MeshCache() {
  static std::vector<MeshCacheEntry> cache;
  return cache;
}
std::filesystem::path& DiskCacheFolder() {
  static std::filesystem::path folder;
  return folder;
}
std::filesystem::path& ShippedFolder() {
  static std::filesystem::path folder;
  return folder;
}
}  // namespace

void Navigation::SetDiskCacheFolder(std::filesystem::path folder) {
  std::lock_guard lock(g_meshCacheMutex);
  DiskCacheFolder() = std::move(folder);
}

void Navigation::SetShippedFolder(std::filesystem::path folder) {
  std::lock_guard lock(g_meshCacheMutex);
  ShippedFolder() = std::move(folder);
}

// A mesh still held by a Navigation lives on through its own shared_ptr; only the cache's
// reference goes.
void Navigation::ClearMemoryCache() {
  std::lock_guard lock(g_meshCacheMutex);
  MeshCache().clear();
}

// A hit moves to the back, which keeps the least recently used mesh at the front for CacheMesh to
// evict. With A, B, C stored, a hit on A leaves B, C, A, and B is the next to go.
std::shared_ptr<const Navigation::Mesh> Navigation::CachedMesh(std::uint64_t key) {
  std::lock_guard lock(g_meshCacheMutex);
  auto& cache = MeshCache();
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (it->key != key) continue;
    MeshCacheEntry hit = std::move(*it);
    cache.erase(it);
    cache.push_back(std::move(hit));
    return std::static_pointer_cast<const Mesh>(cache.back().mesh);
  }
  return nullptr;
}

// Does not look for an entry with the same key, so callers add a mesh only for a key that
// CachedMesh missed.
void Navigation::CacheMesh(std::uint64_t key, std::shared_ptr<const Mesh> mesh) {
  std::lock_guard lock(g_meshCacheMutex);
  auto& cache = MeshCache();
  if (cache.size() >= kMeshCacheSize) cache.erase(cache.begin());
  cache.push_back({key, std::move(mesh)});
}

// Returns null on any failure, with everything allocated so far released.
std::shared_ptr<const Navigation::Mesh> Navigation::MakeMesh(const std::vector<unsigned char>& data) {
  if (data.empty()) return nullptr;
  auto mesh = std::make_shared<Mesh>();
  mesh->nav = dtAllocNavMesh();
  // Detour frees the tile's data with the mesh, so it gets a copy of its own.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  if (!mesh->nav || !copy) {
    dtFree(copy);
    return nullptr;
  }
  std::memcpy(copy, data.data(), data.size());
  // On success the tile data belongs to the mesh, and ~Mesh frees them. On failure they still
  // belong to this function, hence the dtFree below.
  if (dtStatusFailed(mesh->nav->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    dtFree(copy);
    return nullptr;
  }
  mesh->query = dtAllocNavMeshQuery();
  if (!mesh->query || dtStatusFailed(mesh->query->init(mesh->nav, 2048))) return nullptr;
  // A polygon is usable only if it carries the walk flag; with no exclude flags, nothing else
  // rules it out.
  mesh->filter.setIncludeFlags(kNavWalkFlag);
  mesh->filter.setExcludeFlags(0);
  return mesh;
}

Navigation::Navigation(Engine& engine) : engine_(&engine) {}

Navigation::~Navigation() {
  if (worker_.valid()) worker_.wait();
}

// The corners may come in any order: (10, 0) and (0, 5) give the rectangle (0, 0) to (10, 5). A
// null height function means flat ground at 0. Clearing attempted_ makes the next query build for
// the new ground.
void Navigation::SetGround(Vec2 min, Vec2 max, HeightFunction height) {
  groundMin_ = glm::min(min, max);
  groundMax_ = glm::max(min, max);
  height_ = height ? std::move(height) : HeightFunction([](float, float) { return 0.0f; });
  hasGround_ = true;
  groundFromScene_ = true;
  attempted_ = false;
  mesh_.reset();
  source_ = Source::None;
  ++generation_;
}

void Navigation::Step(Engine&) {
  if (worker_.valid()) {
    // The zero wait only polls, so a frame never stalls on the build. get() also empties worker_,
    // which ends IsBuilding().
    if (worker_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Finish(worker_.get());
    return;
  }
  // The scene's first frame: its level objects are shown by now, so the mesh is made here,
  // before any hunt starts, rather than in the middle of one at an agent's first path.
  if (attempted_ || sceneSearched_) return;
  // Set before the search, so a scene without ground is searched here only once. attempted_ stays
  // false in that case, and a later query can still build.
  sceneSearched_ = true;
  if (FindGround()) Build();
}

void Navigation::SceneUnloaded(Engine&) {
  // A build the scene left is still worth keeping for the next time it loads.
  if (worker_.valid()) {
    // Blocks until the running build ends. Its mesh is cached under its own key and not installed,
    // since its scene is gone.
    BuildResult result = worker_.get();
    if (result.ok)
      if (auto mesh = MakeMesh(result.data)) CacheMesh(result.key, std::move(mesh));
  }
  mesh_.reset();
  source_ = Source::None;
  attempted_ = false;
  sceneSearched_ = false;
  hasGround_ = false;
  groundFromScene_ = false;
  height_ = {};
  ++generation_;
}

// attempted_ is set by failed builds too, so a scene with no usable ground is not gathered again
// at each query.
void Navigation::EnsureBuilt() {
  if (!attempted_) Build();
}

bool Navigation::HasMesh() const { return mesh_ != nullptr; }

bool Navigation::FindGround() {
  if (groundFromScene_) return true;
  hasGround_ = false;
  for (GameObject* root : engine_->Roots()) {
    ForEachActive(root, [&](GameObject& o) {
      // The walk cannot be stopped early, so once a terrain is found the remaining visits return
      // at once.
      if (hasGround_) return;
      for (MeshVisual* v : o.GetComponents<MeshVisual>()) {
        if (v->shape != Shape::Terrain || !v->Enabled()) continue;
        const Vec3 p = o.Position();
        // Absolute values keep a mirrored object from giving a negative footprint. A terrain of
        // size.x 100 with scale -2 reaches 100 units to either side of its object.
        const Vec3 s = glm::abs(o.LossyScale());
        const Vec2 half{v->size.x * s.x * 0.5f, v->size.z * s.z * 0.5f};
        groundMin_ = Vec2{p.x, p.z} - half;
        groundMax_ = Vec2{p.x, p.z} + half;
        const Vec3 size = v->size * s;
        // Captures position and size by value, so the function does not depend on the object
        // living on. It also does not follow the object if that moves later.
        height_ = [p, size](float x, float z) { return p.y + TerrainRelief(x - p.x, z - p.z, size); };
        hasGround_ = true;
        return;
      }
    });
    if (hasGround_) break;
  }
  return hasGround_;
}

bool Navigation::Build() {
  // Waits for the running build and drops its mesh, so two builds never run at once for one
  // Navigation.
  if (worker_.valid()) worker_.get();  // a rebuild asked for while one runs replaces it
  attempted_ = true;
  mesh_.reset();
  source_ = Source::None;
  ++generation_;
  if (!FindGround()) {
    Log("Navigation: scene '" + engine_->ActiveSceneName() +
        "' has no walkable ground; animals walk straight to their destinations");
    return false;
  }
  NavMeshInput input;
  if (!GatherInput(input)) return false;
  const std::uint64_t key = input.Key();
  if (auto cached = CachedMesh(key)) {
    mesh_ = std::move(cached);
    source_ = Source::Memory;
    return true;
  }
  std::filesystem::path folder, shipped;
  {
    // The paths are copied so that the lock is released before LoadFile, which takes the same
    // mutex in CacheMesh and would otherwise deadlock.
    std::lock_guard lock(g_meshCacheMutex);
    folder = DiskCacheFolder();
    shipped = ShippedFolder();
  }
  if (!folder.empty() && LoadFile(folder, input, key, Source::Disk)) return true;
  if (!shipped.empty() && LoadFile(shipped, input, key, Source::Shipped)) return true;

  // Uses only its captured copies and its argument, never the Navigation, so it can run on the
  // worker. A failed file write leaves ok true and is reported through fileError.
  auto build = [key, folder](NavMeshInput in) {
    BuildResult r;
    r.key = key;
    r.ok = BuildNavMeshData(in, r.data, r.error);
    if (r.ok && !folder.empty()) WriteNavMeshFile(folder, key, r.data, r.fileError);
    return r;
  };
  if (buildOnWorker) {
    worker_ = std::async(std::launch::async, build, std::move(input));
    // True here means that the build has started; mesh_ stays null until Step finishes it.
    return true;
  }
  return Finish(build(std::move(input)));
}

bool Navigation::LoadFile(const std::filesystem::path& folder, const NavMeshInput& input, std::uint64_t key,
                          Source source) {
  std::vector<unsigned char> data;
  bool missing = false;
  std::string error;
  if (ReadNavMeshFile(folder, input, data, missing, error)) {
    if (auto mesh = MakeMesh(data)) {
      mesh_ = mesh;
      source_ = source;
      CacheMesh(key, std::move(mesh));
      return true;
    }
    error = NavMeshFilePath(folder, key).string() + " holds no usable navigation mesh";
  }
  // missing is also false when the file was read but MakeMesh refused it, so that case is logged
  // too.
  if (!missing)
    Log("Navigation: " + error + (source == Source::Disk ? "; building the mesh again" : "; building the mesh"));
  return false;
}

bool Navigation::GatherInput(NavMeshInput& in) {
  const Vec2 extent = groundMax_ - groundMin_;
  // Written as a negation so that a NaN extent is refused as well.
  if (!(extent.x > 0.0f && extent.y > 0.0f)) {
    Log("Navigation: the ground of scene '" + engine_->ActiveSceneName() +
        "' has no area; animals walk straight, held inside it");
    return false;
  }
  in.cellSize = settings.cellSize;
  in.cellHeight = settings.cellHeight;
  in.agentRadius = settings.agentRadius;
  in.agentHeight = settings.agentHeight;
  in.agentClimb = settings.agentClimb;
  in.maxSlopeDegrees = settings.maxSlopeDegrees;
  in.maxCells = kMaxCells;
  in.groundMin[0] = groundMin_.x;
  in.groundMin[1] = groundMin_.y;
  in.groundMax[0] = groundMax_.x;
  in.groundMax[1] = groundMax_.y;

  // The ground as a grid of triangles following the height function.
  const int nx = std::clamp(static_cast<int>(extent.x / 2.0f), 1, kMaxGroundSegments);
  // About one segment per 2 units, at least 1 and at most 256. A 100 x 60 ground gets 50 x 30
  // segments and 51 x 31 vertices; a side of 1000 is held to 256 segments of about 3.9 units.
  const int nz = std::clamp(static_cast<int>(extent.y / 2.0f), 1, kMaxGroundSegments);
  in.verts.reserve(static_cast<std::size_t>((nx + 1) * (nz + 1) * 3));
  float minY = 1e30f, maxY = -1e30f;
  for (int iz = 0; iz <= nz; ++iz)
    for (int ix = 0; ix <= nx; ++ix) {
      const float x = groundMin_.x + extent.x * static_cast<float>(ix) / static_cast<float>(nx);
      const float z = groundMin_.y + extent.y * static_cast<float>(iz) / static_cast<float>(nz);
      const float y = height_(x, z);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
      in.verts.insert(in.verts.end(), {x, y, z});
    }
  in.minY = minY;
  in.maxY = maxY;
  in.tris.reserve(static_cast<std::size_t>(nx * nz * 6));
  for (int iz = 0; iz < nz; ++iz)
    for (int ix = 0; ix < nx; ++ix) {
      // Vertices lie row by row, nx + 1 to a row. With nx = 50, iz = 1 and ix = 2, the corners are
      // a = 53, b = 54, c = 104 and d = 105.
      const int a = iz * (nx + 1) + ix, b = a + 1, c = a + (nx + 1), d = c + 1;
      // Counter-clockwise seen from above, so Recast takes the faces as floor.
      in.tris.insert(in.tris.end(), {a, c, b, b, c, d});
    }

  for (GameObject* root : engine_->Roots()) {
    ForEachActive(root, [&](GameObject& o) {
      for (Collider* c : o.GetComponents<Collider>()) {
        if (!c->navObstacle || !c->Enabled()) continue;
        const Bounds b = c->WorldBounds();
        const float r = settings.agentRadius;
        // Six floats per obstacle, the low corner and then the high one. With radius 0.5 and climb
        // 0.6, a box from x 2 to 4 and y 0 to 3 becomes x 1.5 to 4.5 and y -1.6 to 4.
        in.obstacles.insert(in.obstacles.end(), {b.min.x - r, b.min.y - settings.agentClimb - 1.0f, b.min.z - r,
                                                 b.max.x + r, b.max.y + 1.0f, b.max.z + r});
      }
    });
  }
  return true;
}

bool Navigation::Finish(BuildResult result) {
  if (!result.fileError.empty()) Log("Navigation: " + result.fileError + "; the mesh is kept in memory only");
  if (!result.ok) {
    Log("Navigation: building the navigation mesh failed at " + result.error +
        "; animals walk straight, held inside the ground");
    return false;
  }
  auto mesh = MakeMesh(result.data);
  if (!mesh) {
    Log("Navigation: building the navigation mesh failed at the navigation mesh; animals walk straight, held "
        "inside the ground");
    return false;
  }
  // Copied here and moved into the cache below, so the scene and the cache share one mesh.
  mesh_ = mesh;
  source_ = Source::Built;
  ++generation_;  // agents that walked straight meanwhile find their paths again
  CacheMesh(result.key, std::move(mesh));
  return true;
}

// ---- Queries ------------------------------------------------------------------------------

Vec3 Navigation::ClampToGround(const Vec3& p) const {
  if (!hasGround_) return p;
  const float x = std::clamp(p.x, groundMin_.x, groundMax_.x);
  const float z = std::clamp(p.z, groundMin_.y, groundMax_.y);
  // The height is taken at the clamped point, so a position outside the rectangle gets the height
  // of its edge.
  return {x, height_ ? height_(x, z) : p.y, z};
}

bool Navigation::FindPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) {
  EnsureBuilt();
  corners.clear();
  if (!mesh_) {
    corners.push_back(ClampToGround(to));
    return true;
  }
  dtNavMeshQuery& q = *mesh_->query;
  dtPolyRef start = 0, end = 0;
  float startPos[3], endPos[3];
  const float f[3] = {from.x, from.y, from.z};
  const float t[3] = {to.x, to.y, to.z};
  q.findNearestPoly(f, kNearExtent, &mesh_->filter, &start, startPos);
  if (!start) q.findNearestPoly(f, kFarExtent, &mesh_->filter, &start, startPos);
  q.findNearestPoly(t, kNearExtent, &mesh_->filter, &end, endPos);
  if (!end) q.findNearestPoly(t, kFarExtent, &mesh_->filter, &end, endPos);
  if (!start || !end) return false;

  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  q.findPath(start, end, startPos, endPos, &mesh_->filter, polys, &npolys, kMaxPathPolys);
  // The status is not looked at: a path that stops short of the goal still has polygons and is
  // worth walking.
  if (npolys <= 0) return false;
  float goal[3] = {endPos[0], endPos[1], endPos[2]};
  // A partial path (the goal is cut off) ends at the nearest point of the last polygon reached.
  if (polys[npolys - 1] != end) q.closestPointOnPoly(polys[npolys - 1], endPos, goal, nullptr);

  float straight[kMaxCorners * 3];
  int count = 0;
  // The buffer holds kMaxCorners points including the start, so at most 63 corners come back from
  // one call.
  q.findStraightPath(startPos, goal, polys, npolys, straight, nullptr, nullptr, &count, kMaxCorners);
  // The first point is the start itself.
  for (int i = 1; i < count; ++i) corners.push_back(ToVec(straight + i * 3));
  // Reached when the straight path gives no point past the start. The goal is added so that a true
  // result always has a corner.
  if (corners.empty()) corners.push_back(ToVec(goal));
  return true;
}

Vec3 Navigation::MoveAlongSurface(std::uint32_t& polygon, const Vec3& from, const Vec3& to) {
  EnsureBuilt();
  if (!mesh_) return ClampToGround(to);
  dtNavMeshQuery& q = *mesh_->query;
  float start[3] = {from.x, from.y, from.z};
  // This only asks whether the reference fits the current mesh, and one from an earlier mesh may
  // happen to pass. Callers should reset theirs to 0 when Generation() changes.
  if (!polygon || !mesh_->nav->isValidPolyRef(polygon)) {
    dtPolyRef ref = 0;
    float snapped[3];
    q.findNearestPoly(start, kFarExtent, &mesh_->filter, &ref, snapped);
    if (!ref) return ClampToGround(to);
    polygon = ref;
    std::copy(snapped, snapped + 3, start);
  }
  const float goal[3] = {to.x, to.y, to.z};
  float result[3];
  dtPolyRef visited[kMaxVisited];
  int nvisited = 0;
  if (dtStatusFailed(q.moveAlongSurface(polygon, start, goal, &mesh_->filter, result, visited, &nvisited, kMaxVisited)))
    return ClampToGround(to);
  // The last polygon visited is where the move ended, and the next call starts from it.
  if (nvisited > 0) polygon = visited[nvisited - 1];
  // The mesh's polygons are a coarse approximation of the ground (they cut under a rounded hill
  // by up to a metre): the agent stands on the ground itself where its height is known, so a
  // small animal is not sunk out of sight.
  if (height_) {
    // Detour's move does not project its result onto the surface, so the height has to be set
    // separately.
    result[1] = height_(result[0], result[2]);
  } else if (float h = 0.0f; dtStatusSucceed(q.getPolyHeight(polygon, result, &h))) {
    result[1] = h;
  }
  return ToVec(result);
}

}  // namespace fh
