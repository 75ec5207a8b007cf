#pragma once
// The ground of a hunting ground: the relief of platform/TerrainRelief.h as a mesh whose vertex
// colours blend the biome's grass, dirt, rock and peak by slope and height, broken up by noise.
#include <cstdint>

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

}  // namespace fh::art
