/*
 * Turns a ground triangle grid and obstacle boxes into the bytes of a single Detour tile. The
 * ground is voxelised, filtered, shrunk by the agent radius and cut by the obstacles, then traced
 * into regions, contours, polygons and a height detail mesh. Each stage reads what the one before
 * produced, so their order is fixed. The first stage to fail ends the build with its name in the
 * error text.
 */
#include "platform/NavMeshBuild.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/Hash64.h"

namespace fh {
namespace {

// Recast reports its failures through its context; the first error goes into the caller's text.
class BuildContext : public rcContext {
 public:
  // True turns logging on; without it Recast would not call doLog and firstError would stay empty.
  BuildContext() : rcContext(true) {}
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError = msg;
  }
};

// Binds Recast's own free function to each pointer type, so an early return releases the stages
// built so far.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

}  // namespace

std::uint64_t NavMeshInput::Key() const {
  // A field added to the input must be hashed here too, or inputs differing only in it would share
  // a key.
  const float scalars[] = {cellSize,     cellHeight,   agentRadius,  agentHeight, agentClimb, maxSlopeDegrees,
                           groundMin[0], groundMin[1], groundMax[0], groundMax[1], minY,      maxY};
  std::uint64_t h = Hash64Mix(kHash64Seed, scalars, sizeof scalars);
  h = Hash64Mix(h, &maxCells, sizeof maxCells);
  h = Hash64MixVector(h, verts);
  h = Hash64MixVector(h, tris);
  return Hash64Finish(Hash64MixVector(h, obstacles));
}

// CheckNavMeshData compares a tile's bounds with these, so changing the padding makes it refuse
// tiles built before.
void NavMeshBounds(const NavMeshInput& in, float bmin[3], float bmax[3]) {
  bmin[0] = in.groundMin[0];
  bmin[1] = in.minY - 1.0f;
  bmin[2] = in.groundMin[1];
  bmax[0] = in.groundMax[0];
  bmax[1] = in.maxY + in.agentHeight + 1.0f;
  bmax[2] = in.groundMax[1];
}

bool BuildNavMeshData(const NavMeshInput& in, std::vector<unsigned char>& out, std::string& error) {
  const float extentX = in.groundMax[0] - in.groundMin[0];
  const float extentZ = in.groundMax[1] - in.groundMin[1];
  const int nverts = static_cast<int>(in.verts.size() / 3);
  const int ntris = static_cast<int>(in.tris.size() / 3);

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof cfg);
  cfg.cs = in.cellSize;
  // Past maxCells the cell grows by the root of the excess: 2000 x 2000 units at 0.5 is 16 million
  // columns, four times the default limit, so the cell doubles to 1. This must precede the sizes
  // below, which are counted in cells.
  const double columns = static_cast<double>(extentX / cfg.cs) * static_cast<double>(extentZ / cfg.cs);
  if (columns > static_cast<double>(in.maxCells))
    cfg.cs *= static_cast<float>(std::sqrt(columns / static_cast<double>(in.maxCells)));
  cfg.ch = in.cellHeight;
  cfg.walkableSlopeAngle = in.maxSlopeDegrees;
  // Height and radius round up and climb rounds down, so voxels never make the agent smaller or
  // more able than asked. The defaults give 10, 3 and 1 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(in.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // In cells: isolated regions under 64 are dropped, and those under 400 are merged into a
  // neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  // The detail pass is about half of a build, but the heights it samples are where animals
  // walk, and so part of what a seeded run replays: it keeps its sampling.
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  NavMeshBounds(in, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  BuildContext ctx;
  auto fail = [&](const char* step) {
    error = std::string(step) + (ctx.firstError.empty() ? std::string() : " (" + ctx.firstError + ")");
    return false;
  };

  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("the heightfield");
  // Zero means not walkable. Marking changes only triangles within the slope limit; steeper ones
  // are still rasterised, as solid ground nobody may stand on.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.verts.data(), nverts, in.tris.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, in.verts.data(), nverts, in.tris.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb))
    return fail("the ground's triangles");
  // The first filter lets agents step onto low bumps within the climb; the next two remove spans
  // beside steeper drops and those without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("the compact heightfield");
  // The compact field holds all that later stages need, so the voxels are freed early to lower
  // peak memory.
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("the agent radius");

  // Obstacles: their footprints, widened by the agent radius (the erosion above only keeps
  // agents off the ground's edges).
  for (std::size_t i = 0; i + 6 <= in.obstacles.size(); i += 6)
    rcMarkBoxArea(&ctx, &in.obstacles[i], &in.obstacles[i + 3], RC_NULL_AREA, *chf);

  // Regions grow from this distance field, so the obstacles must be marked before it.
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
  // Recast can succeed with an empty mesh, which Detour would then refuse under a less helpful
  // message.
  if (pmesh->npolys == 0) return fail("the polygons (none are walkable)");
  for (int i = 0; i < pmesh->npolys; ++i)
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kNavWalkFlag;

  dtNavMeshCreateParams params;
  // Zeroed fields leave the tile at grid position 0, 0 with no off-mesh links, as CheckNavMeshData
  // demands.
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
  // These are world units, unlike the cell counts in cfg.
  params.walkableHeight = in.agentHeight;
  params.walkableRadius = in.agentRadius;
  params.walkableClimb = in.agentClimb;
  std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
  std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  // Detour's polygons use 16-bit vertex indices, so it refuses a mesh with too many vertices.
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("the mesh data (too many vertices?)");
  // The output is written only here, so a failed build leaves the caller's bytes unchanged.
  out.assign(data, data + dataSize);
  dtFree(data);
  return true;
}


}  // namespace fh
