#pragma once
// The ground of a hunting ground: the relief of platform/TerrainRelief.h as a mesh whose vertex
// colours blend the biome's grass, dirt, rock and peak by slope and height, broken up by noise.
#include <array>
#include <cstdint>
#include <vector>

#include "art/ArtMesh.h"
#include "art/Biome.h"
#include "platform/Math.h"

namespace fh::art {

// The ground's colour where the relief is at `height` (0..1 of its range) and `slope` (rise over
// run: 0 flat, 0.1 a gentle bank, 0.25 steep for these rolling grounds), `noise` in [0, 1] shifting the borders so they are not contour lines.
Vec3 GroundColour(const Biome& biome, float height, float slope, float noise);
// A terrain of `size` (x by z, relief up to size.y) as `cells` by `cells` quads, centred on the
// origin, smooth-shaded (shared vertices).
ArtMesh MakeGroundMesh(const Vec3& size, int cells, const Biome& biome, std::uint32_t seed);

// The same ground cut into square chunks for drawing: each is culled against the view on its own
// and drawn at a level of detail by its distance from the eye. Level k takes every 2^k-th vertex
// of MakeGroundMesh's grid (the same positions, normals and colours), so the ground only loses
// cells far away, never changes its colour or where it stands. Every level hangs a skirt of
// kGroundSkirtDepth metres down from its border (seen from both sides), hiding the slits where
// a chunk meets a neighbour of another level.
inline constexpr int kGroundLods = 3;
inline constexpr float kGroundSkirtDepth = 1.0f;
// Each level's indices list its surface first (surfaceIndices of them), then its four skirts in
// runs of equal length: z = min, z = max, x = min, x = max. A skirt is needed only on a border
// whose neighbour is drawn at another level (or is not drawn, or is past the ground's edge):
// neighbours at one level share their border's vertices.
struct GroundChunk {
  Vec3 min{0.0f}, max{0.0f};  // its bounds, in the ground's space
  std::array<ArtMesh, kGroundLods> lods;
  std::array<std::size_t, kGroundLods> surfaceIndices{};
};
// `chunks` by `chunks` of them (clamped to divide `cells`), in rows of x then z.
std::vector<GroundChunk> MakeGroundChunks(const Vec3& size, int cells, int chunks, const Biome& biome,
                                          std::uint32_t seed);
// The level a chunk is drawn at when its nearest point is `distance` metres from the eye (in the
// ground's units): full cells within kGroundFullReach, half as many per side to kGroundHalfReach,
// a quarter beyond. `reachScale` stretches both reaches (a graphics card affords more).
inline constexpr float kGroundFullReach = 60.0f, kGroundHalfReach = 140.0f;
int GroundChunkLod(float distance, float reachScale = 1.0f);

}  // namespace fh::art
