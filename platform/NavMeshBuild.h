#pragma once
// The navigation mesh's build, as a plain function from what it is built from to Detour's mesh
// data: no engine, no scene, no log, so it can run on a worker thread and its result can be kept
// on disk and loaded again byte for byte.
#include <cstdint>
#include <string>
#include <vector>

namespace fh {

// The polygon flag of walkable ground in the built mesh; path queries include it.
inline constexpr unsigned short kNavWalkFlag = 1;

struct NavMeshInput {
  // What the mesh is built for (world units, degrees); see Navigation::Settings.
  float cellSize = 0.5f;
  float cellHeight = 0.2f;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.6f;
  float maxSlopeDegrees = 45.0f;
  long maxCells = 4'000'000;  // voxel columns of one build; the cell is widened past it
  // The ground: a triangle grid (x, y, z per vertex; three indices per triangle, counter-clockwise
  // seen from above) over the rectangle [groundMin, groundMax] in (x, z).
  float groundMin[2] = {0.0f, 0.0f};
  float groundMax[2] = {0.0f, 0.0f};
  float minY = 0.0f, maxY = 0.0f;
  std::vector<float> verts;
  std::vector<int> tris;
  // Not walkable: boxes as min xyz, max xyz, already widened by the agent radius.
  std::vector<float> obstacles;

  // A 64-bit hash of everything above: equal inputs give equal keys, and a different ground,
  // obstacle or setting gives another key (barring a 64-bit collision).
  std::uint64_t Key() const;
};

// The box the mesh of `input` is built in (x, y, z): the ground's rectangle, from below its
// lowest point to an agent's height above its highest. The built tile's bounds start at `bmin`
// and reach at least `bmax` (Recast raises the top by its own margin).
void NavMeshBounds(const NavMeshInput& input, float bmin[3], float bmax[3]);

// Builds Detour's mesh data for `input` into `data`; false with the step that failed (and
// Recast's first error, when it gave one) in `error`.
bool BuildNavMeshData(const NavMeshInput& input, std::vector<unsigned char>& data, std::string& error);

}  // namespace fh
