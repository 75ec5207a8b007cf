/*
 * Samples the relief on a grid of shared vertices and colours each one from its relative height,
 * its slope and noise. GroundColour lays the biome's colours over one another in a fixed order, so
 * a later mix covers an earlier one.
 */
#include "art/Terrain.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "art/Noise.h"
#include "platform/TerrainRelief.h"

namespace fh::art {

Vec3 GroundColour(const Biome& biome, float height, float slope, float noise) {
  const float n = noise - 0.5f;
  Vec3 c = glm::mix(biome.grass, biome.grassDry, SmoothStep(0.35f, 0.75f, noise));
  // Hollows gather earth; slopes show it, and steeper ones bare rock.
  c = glm::mix(c, biome.dirt, SmoothStep(0.12f, 0.0f, height + 0.1f * n) * 0.7f);
  c = glm::mix(c, biome.dirt, SmoothStep(0.08f, 0.15f, slope + 0.03f * n));
  c = glm::mix(c, biome.rock, SmoothStep(0.17f, 0.26f, slope + 0.03f * n));
  // The second factor fades the peak colour out between slopes 0.14 and 0.22, so steep heights
  // keep their rock.
  c = glm::mix(c, biome.peak, SmoothStep(biome.peakFrom, biome.peakFrom + 0.12f, height + 0.15f * n) *
                                  (1.0f - SmoothStep(0.14f, 0.22f, slope)));
  return c;
}

ArtMesh MakeGroundMesh(const Vec3& size, int cells, const Biome& biome, std::uint32_t seed) {
  ArtMesh m;
  cells = std::max(cells, 1);
  const int n = cells + 1;
  m.vertices.reserve(static_cast<std::size_t>(n * n));
  const float dx = size.x / static_cast<float>(cells), dz = size.z / static_cast<float>(cells);
  auto h = [&](float x, float z) { return TerrainRelief(x, z, size); };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const float x = -0.5f * size.x + dx * static_cast<float>(i);
      const float z = -0.5f * size.z + dz * static_cast<float>(j);
      const float y = h(x, z);
      // Central differences reach one cell to either side, so rim vertices sample the relief
      // beyond the ground's edge.
      const Vec3 normal = glm::normalize(Vec3(h(x - dx, z) - h(x + dx, z), 2.0f * std::min(dx, dz), h(x, z - dz) - h(x, z + dz)));
      const float noise = Fbm(x * 0.05f, z * 0.05f, 3, seed);
      const float share = size.y > 0.0f ? y / size.y : 0.0f;
      // For a unit normal, 1 / y² - 1 is the squared slope: y = 0.97 gives about 0.063, a slope of
      // 0.25. The max keeps rounding on flat ground from putting a negative under the root.
      m.vertices.push_back({Vec3(x, y, z), normal, GroundColour(biome, share, std::sqrt(std::max(1.0f / (normal.y * normal.y) - 1.0f, 0.0f)), noise)});
    }
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      const auto a = static_cast<std::uint32_t>(j * n + i);
      const auto b = a + 1, c = a + static_cast<std::uint32_t>(n), d = c + 1;
      // The two triangles share the edge from b to c and wind the same way.
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  return m;
}

}  // namespace fh::art
