#include "platform/Navigation.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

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
#include "platform/TerrainRelief.h"

namespace fh {
namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxVisited = 16;
constexpr int kMaxGroundSegments = 256;  // per side of the ground's triangle grid
constexpr float kNearExtent[3] = {2.0f, 4.0f, 2.0f};
constexpr float kFarExtent[3] = {12.0f, 16.0f, 12.0f};

// Recast reports its failures through its context; they go to the log with what was building.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError = msg;
  }
};

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

void ForEachActive(GameObject* o, const std::function<void(GameObject&)>& f) {
  if (!o->ActiveInHierarchy() || o->IsDestroyed()) return;
  f(*o);
  for (GameObject* c : o->Children()) ForEachActive(c, f);
}

Vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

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
// Meshes built in this process, newest last. Main-thread use only, like the rest of the engine,
// but several engines (tests, benchmarks) may share it.
struct MeshCacheEntry {
  std::vector<float> key;
  std::shared_ptr<const void> mesh;
};
constexpr std::size_t kMeshCacheSize = 16;
std::mutex g_meshCacheMutex;
std::vector<MeshCacheEntry>& MeshCache() {
  static std::vector<MeshCacheEntry> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const Navigation::Mesh> Navigation::CachedMesh(const std::vector<float>& key) {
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

void Navigation::CacheMesh(std::vector<float> key, std::shared_ptr<const Mesh> mesh) {
  std::lock_guard lock(g_meshCacheMutex);
  auto& cache = MeshCache();
  if (cache.size() >= kMeshCacheSize) cache.erase(cache.begin());
  cache.push_back({std::move(key), std::move(mesh)});
}

Navigation::Navigation(Engine& engine) : engine_(&engine) {}
Navigation::~Navigation() = default;

void Navigation::SetGround(Vec2 min, Vec2 max, HeightFunction height) {
  groundMin_ = glm::min(min, max);
  groundMax_ = glm::max(min, max);
  height_ = height ? std::move(height) : HeightFunction([](float, float) { return 0.0f; });
  hasGround_ = true;
  groundFromScene_ = true;
  attempted_ = false;
  mesh_.reset();
  ++generation_;
}

void Navigation::Step(Engine&) {}

void Navigation::SceneUnloaded(Engine&) {
  mesh_.reset();
  attempted_ = false;
  hasGround_ = false;
  groundFromScene_ = false;
  height_ = {};
  ++generation_;
}

void Navigation::EnsureBuilt() {
  if (!attempted_) Build();
}

bool Navigation::HasMesh() const { return mesh_ != nullptr; }

bool Navigation::FindGround() {
  if (groundFromScene_) return true;
  hasGround_ = false;
  for (GameObject* root : engine_->Roots()) {
    ForEachActive(root, [&](GameObject& o) {
      if (hasGround_) return;
      for (MeshVisual* v : o.GetComponents<MeshVisual>()) {
        if (v->shape != Shape::Terrain || !v->Enabled()) continue;
        const Vec3 p = o.Position();
        const Vec3 s = glm::abs(o.LossyScale());
        const Vec2 half{v->size.x * s.x * 0.5f, v->size.z * s.z * 0.5f};
        groundMin_ = Vec2{p.x, p.z} - half;
        groundMax_ = Vec2{p.x, p.z} + half;
        const Vec3 size = v->size * s;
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
  attempted_ = true;
  mesh_.reset();
  ++generation_;
  if (!FindGround()) {
    Log("Navigation: scene '" + engine_->ActiveSceneName() +
        "' has no walkable ground; animals walk straight to their destinations");
    return false;
  }
  if (!BuildMesh()) return false;
  return true;
}

bool Navigation::BuildMesh() {
  const Vec2 extent = groundMax_ - groundMin_;
  if (!(extent.x > 0.0f && extent.y > 0.0f)) {
    Log("Navigation: the ground of scene '" + engine_->ActiveSceneName() +
        "' has no area; animals walk straight, held inside it");
    return false;
  }

  // The ground as a grid of triangles following the height function.
  const int nx = std::clamp(static_cast<int>(extent.x / 2.0f), 1, kMaxGroundSegments);
  const int nz = std::clamp(static_cast<int>(extent.y / 2.0f), 1, kMaxGroundSegments);
  std::vector<float> verts;
  verts.reserve(static_cast<std::size_t>((nx + 1) * (nz + 1) * 3));
  float minY = 1e30f, maxY = -1e30f;
  for (int iz = 0; iz <= nz; ++iz)
    for (int ix = 0; ix <= nx; ++ix) {
      const float x = groundMin_.x + extent.x * static_cast<float>(ix) / static_cast<float>(nx);
      const float z = groundMin_.y + extent.y * static_cast<float>(iz) / static_cast<float>(nz);
      const float y = height_(x, z);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
      verts.insert(verts.end(), {x, y, z});
    }
  std::vector<int> tris;
  tris.reserve(static_cast<std::size_t>(nx * nz * 6));
  for (int iz = 0; iz < nz; ++iz)
    for (int ix = 0; ix < nx; ++ix) {
      const int a = iz * (nx + 1) + ix, b = a + 1, c = a + (nx + 1), d = c + 1;
      // Counter-clockwise seen from above, so Recast takes the faces as floor.
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  const int nverts = static_cast<int>(verts.size() / 3);
  const int ntris = static_cast<int>(tris.size() / 3);

  std::vector<float> obstacles;  // min xyz, max xyz per obstacle
  for (GameObject* root : engine_->Roots()) {
    ForEachActive(root, [&](GameObject& o) {
      for (Collider* c : o.GetComponents<Collider>()) {
        if (!c->navObstacle || !c->Enabled()) continue;
        const Bounds b = c->WorldBounds();
        const float r = settings.agentRadius;
        obstacles.insert(obstacles.end(), {b.min.x - r, b.min.y - settings.agentClimb - 1.0f, b.min.z - r,
                                           b.max.x + r, b.max.y + 1.0f, b.max.z + r});
      }
    });
  }
  // Everything the mesh is built from, compared exactly: the ground's vertices, the obstacles
  // and the settings.
  std::vector<float> key = {settings.cellSize, settings.cellHeight, settings.agentRadius, settings.agentHeight,
                            settings.agentClimb, settings.maxSlopeDegrees};
  key.insert(key.end(), verts.begin(), verts.end());
  key.push_back(-1.0f);
  key.insert(key.end(), obstacles.begin(), obstacles.end());
  if (auto cached = CachedMesh(key)) {
    mesh_ = std::move(cached);
    return true;
  }

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof cfg);
  cfg.cs = settings.cellSize;
  const double columns = static_cast<double>(extent.x / cfg.cs) * static_cast<double>(extent.y / cfg.cs);
  if (columns > static_cast<double>(kMaxCells))
    cfg.cs *= static_cast<float>(std::sqrt(columns / static_cast<double>(kMaxCells)));
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.maxSlopeDegrees;
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  const float bmin[3] = {groundMin_.x, minY - 1.0f, groundMin_.y};
  const float bmax[3] = {groundMax_.x, maxY + settings.agentHeight + 1.0f, groundMax_.y};
  std::copy(bmin, bmin + 3, cfg.bmin);
  std::copy(bmax, bmax + 3, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  BuildContext ctx;
  auto fail = [&](const char* step) {
    Log(std::string("Navigation: building the navigation mesh failed at ") + step +
        (ctx.firstError.empty() ? std::string() : " (" + ctx.firstError + ")") +
        "; animals walk straight, held inside the ground");
    return false;
  };

  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("the heightfield");
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
    return fail("the ground's triangles");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("the compact heightfield");
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("the agent radius");

  // Obstacles: their footprints, widened by the agent radius (the erosion above only keeps
  // agents off the ground's edges).
  for (std::size_t i = 0; i + 6 <= obstacles.size(); i += 6)
    rcMarkBoxArea(&ctx, &obstacles[i], &obstacles[i + 3], RC_NULL_AREA, *chf);

  if (!rcBuildDistanceField(&ctx, *chf)) return fail("the distance field");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("the regions");
  ContoursPtr cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("the contours");
  PolyMeshPtr pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("the polygons");
  DetailPtr dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("the detail mesh");
  if (pmesh->npolys == 0) return fail("the polygons (none are walkable)");
  for (int i = 0; i < pmesh->npolys; ++i)
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kWalkFlag;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof params);
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
  std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("the mesh data (too many vertices?)");

  auto mesh = std::make_unique<Mesh>();
  mesh->nav = dtAllocNavMesh();
  if (!mesh->nav || dtStatusFailed(mesh->nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("the navigation mesh");
  }
  mesh->query = dtAllocNavMeshQuery();
  if (!mesh->query || dtStatusFailed(mesh->query->init(mesh->nav, 2048))) return fail("the path query");
  mesh->filter.setIncludeFlags(kWalkFlag);
  mesh->filter.setExcludeFlags(0);
  mesh_ = std::shared_ptr<const Mesh>(std::move(mesh));
  CacheMesh(std::move(key), mesh_);
  return true;
}

// ---- Queries ------------------------------------------------------------------------------

Vec3 Navigation::ClampToGround(const Vec3& p) const {
  if (!hasGround_) return p;
  const float x = std::clamp(p.x, groundMin_.x, groundMax_.x);
  const float z = std::clamp(p.z, groundMin_.y, groundMax_.y);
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
  if (npolys <= 0) return false;
  float goal[3] = {endPos[0], endPos[1], endPos[2]};
  // A partial path (the goal is cut off) ends at the nearest point of the last polygon reached.
  if (polys[npolys - 1] != end) q.closestPointOnPoly(polys[npolys - 1], endPos, goal, nullptr);

  float straight[kMaxCorners * 3];
  int count = 0;
  q.findStraightPath(startPos, goal, polys, npolys, straight, nullptr, nullptr, &count, kMaxCorners);
  // The first point is the start itself.
  for (int i = 1; i < count; ++i) corners.push_back(ToVec(straight + i * 3));
  if (corners.empty()) corners.push_back(ToVec(goal));
  return true;
}

Vec3 Navigation::MoveAlongSurface(std::uint32_t& polygon, const Vec3& from, const Vec3& to) {
  EnsureBuilt();
  if (!mesh_) return ClampToGround(to);
  dtNavMeshQuery& q = *mesh_->query;
  float start[3] = {from.x, from.y, from.z};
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
  if (nvisited > 0) polygon = visited[nvisited - 1];
  float h = 0.0f;
  if (dtStatusSucceed(q.getPolyHeight(polygon, result, &h))) result[1] = h;
  return ToVec(result);
}

}  // namespace fh
