/*
 * Samples the terrain relief on a regular grid, colours each vertex by height, slope and noise,
 * and turns the result into indexed triangles. GroundGrid supplies the vertices for both builders:
 * MakeGroundMesh emits them as one mesh, while MakeGroundChunks cuts the same grid into square
 * blocks, each with several levels of detail and a lowered skirt. GroundChunkLod then picks a
 * level by distance.
 */
#include "art/Terrain.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "art/Noise.h"
#include "platform/TerrainRelief.h"

namespace fh::art {

// Layers are mixed in order, so a later one covers an earlier one: grass, earth, rock, then peak.
// `height` is a share of the full relief and `slope` is rise over run. Noise shifts the thresholds
// to break up the bands: at noise 0.9, n is 0.4, so a slope of 0.16 counts as 0.172 and just
// begins to show rock.
Vec3 GroundColour(const Biome& biome, float height, float slope, float noise) {
  const float n = noise - 0.5f;
  Vec3 c = glm::mix(biome.grass, biome.grassDry, SmoothStep(0.35f, 0.75f, noise));
  // Hollows gather earth; slopes show it, and steeper ones bare rock.
  c = glm::mix(c, biome.dirt, SmoothStep(0.12f, 0.0f, height + 0.1f * n) * 0.7f);
  c = glm::mix(c, biome.dirt, SmoothStep(0.08f, 0.15f, slope + 0.03f * n));
  c = glm::mix(c, biome.rock, SmoothStep(0.17f, 0.26f, slope + 0.03f * n));
  // The slope factor fades the peak colour out on steep ground, so the rock mixed in above stays
  // visible there.
  c = glm::mix(c, biome.peak, SmoothStep(biome.peakFrom, biome.peakFrom + 0.12f, height + 0.15f * n) *
                                  (1.0f - SmoothStep(0.14f, 0.22f, slope)));
  return c;
}

namespace {

// The grid's (cells + 1)^2 vertices, in rows of x then z.
std::vector<ArtVertex> GroundGrid(const Vec3& size, int cells, const Biome& biome, std::uint32_t seed) {
  std::vector<ArtVertex> grid;
  const int n = cells + 1;
  grid.reserve(static_cast<std::size_t>(n * n));
  const float dx = size.x / static_cast<float>(cells), dz = size.z / static_cast<float>(cells);
  auto h = [&](float x, float z) { return TerrainRelief(x, z, size); };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const float x = -0.5f * size.x + dx * static_cast<float>(i);
      const float z = -0.5f * size.z + dz * static_cast<float>(j);
      const float y = h(x, z);
      // Central differences of the relief itself, so border vertices sample one cell beyond the
      // grid instead of needing a one-sided case.
      const Vec3 normal = glm::normalize(Vec3(h(x - dx, z) - h(x + dx, z), 2.0f * std::min(dx, dz), h(x, z - dz) - h(x, z + dz)));
      const float noise = Fbm(x * 0.05f, z * 0.05f, 3, seed);
      // A flat ground (size.y of 0) would otherwise divide by zero.
      const float share = size.y > 0.0f ? y / size.y : 0.0f;
      // Recovers the slope's tangent from the unit normal: normal.y 0.8 gives sqrt(1 / 0.64 - 1) =
      // 0.75. The max keeps rounding from passing a negative number to sqrt.
      grid.push_back({Vec3(x, y, z), normal, GroundColour(biome, share, std::sqrt(std::max(1.0f / (normal.y * normal.y) - 1.0f, 0.0f)), noise)});
    }
  return grid;
}

// Quads over a `side` by `side` vertex block of `m` starting at index `first`, in MakeGroundMesh's winding.
void AddQuads(ArtMesh& m, std::uint32_t first, int side) {
  for (int j = 0; j + 1 < side; ++j)
    for (int i = 0; i + 1 < side; ++i) {
      const auto a = first + static_cast<std::uint32_t>(j * side + i);
      const auto b = a + 1, c = a + static_cast<std::uint32_t>(side), d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
}

}  // namespace

ArtMesh MakeGroundMesh(const Vec3& size, int cells, const Biome& biome, std::uint32_t seed) {
  ArtMesh m;
  cells = std::max(cells, 1);
  m.vertices = GroundGrid(size, cells, biome, seed);
  AddQuads(m, 0, cells + 1);
  return m;
}

std::vector<GroundChunk> MakeGroundChunks(const Vec3& size, int cells, int chunks, const Biome& biome,
                                          std::uint32_t seed) {
  cells = std::max(cells, 1);
  // The chunk count drops until it divides the cells evenly: 10 cells and 4 chunks end at 2 chunks
  // of 5 cells. It stops at 1 at the latest.
  chunks = std::clamp(chunks, 1, cells);
  while (cells % chunks != 0) --chunks;
  const int per = cells / chunks, n = cells + 1;
  // One shared grid gives neighbouring chunks identical positions, normals and colours along their
  // common border.
  const std::vector<ArtVertex> grid = GroundGrid(size, cells, biome, seed);
  std::vector<GroundChunk> out;
  out.reserve(static_cast<std::size_t>(chunks * chunks));
  for (int cj = 0; cj < chunks; ++cj)
    for (int ci = 0; ci < chunks; ++ci) {
      GroundChunk chunk;
      const int i0 = ci * per, j0 = cj * per;
      chunk.min = Vec3(1e30f);
      chunk.max = Vec3(-1e30f);
      for (int j = j0; j <= j0 + per; ++j)
        for (int i = i0; i <= i0 + per; ++i) {
          const Vec3& p = grid[static_cast<std::size_t>(j * n + i)].position;
          chunk.min = glm::min(chunk.min, p);
          chunk.max = glm::max(chunk.max, p);
        }
      // Makes room for the skirt, which hangs below the lowest surface vertex.
      chunk.min.y -= kGroundSkirtDepth;
      for (int lod = 0; lod < kGroundLods; ++lod) {
        // Halved until it divides the chunk's cells, so the last row and column still land on the
        // border: 6 cells at lod 2 go from step 4 to 2. With an odd count every level is full
        // detail.
        int step = 1 << lod;
        while (step > 1 && per % step != 0) step >>= 1;
        const int side = per / step + 1;
        ArtMesh& m = chunk.lods[static_cast<std::size_t>(lod)];
        for (int b = 0; b < side; ++b)
          for (int a = 0; a < side; ++a)
            m.vertices.push_back(grid[static_cast<std::size_t>((j0 + b * step) * n + i0 + a * step)]);
        AddQuads(m, 0, side);
        // Taken before the skirt is added, so the first surfaceIndices indices draw the surface
        // alone.
        chunk.surfaceIndices[static_cast<std::size_t>(lod)] = m.indices.size();
        // The skirt: each border vertex again, lowered, joined to it on both faces.
        auto border = [side](int k, int edge) {
          switch (edge) {
            case 0: return k;                              // z = min
            case 1: return (side - 1) * side + k;          // z = max
            case 2: return k * side;                       // x = min
            default: return k * side + side - 1;           // x = max
          }
        };
        // Covers the gaps that open where a neighbour is drawn at another level and its border
        // skips vertices.
        for (int edge = 0; edge < 4; ++edge) {
          const auto lowFirst = static_cast<std::uint32_t>(m.vertices.size());
          for (int k = 0; k < side; ++k) {
            ArtVertex v = m.vertices[static_cast<std::size_t>(border(k, edge))];
            v.position.y -= kGroundSkirtDepth;
            m.vertices.push_back(v);
          }
          for (int k = 0; k + 1 < side; ++k) {
            const auto a = static_cast<std::uint32_t>(border(k, edge)), b = static_cast<std::uint32_t>(border(k + 1, edge));
            const auto la = lowFirst + static_cast<std::uint32_t>(k), lb = la + 1;
            m.indices.insert(m.indices.end(), {a, la, b, b, la, lb, a, b, la, b, lb, la});
          }
        }
      }
      out.push_back(std::move(chunk));
    }
  return out;
}

// Reaches are exclusive: a distance exactly at one takes the coarser level.
int GroundChunkLod(float distance, float reachScale) {
  if (distance < kGroundFullReach * reachScale) return 0;
  return distance < kGroundHalfReach * reachScale ? 1 : 2;
}

}  // namespace fh::art
