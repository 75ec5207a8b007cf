// The ground cut into chunks for drawing: the chunks tile MakeGroundMesh's surface exactly, the
// coarser levels keep its vertices as they are, the skirts hang under the borders, and the level
// follows the distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

#include "art/Biome.h"
#include "art/Terrain.h"

namespace fh::art {
namespace {

using Key = std::tuple<float, float, float>;
Key KeyOf(const Vec3& p) { return {p.x, p.y, p.z}; }

// A triangle as the set of its corners (winding aside), and whether it is part of a skirt (a
// corner below the surface's vertex at its x, z).
std::array<Key, 3> Corners(const ArtMesh& m, std::size_t t) {
  std::array<Key, 3> c{};
  for (int k = 0; k < 3; ++k) c[static_cast<std::size_t>(k)] = KeyOf(m.vertices[m.indices[t * 3 + static_cast<std::size_t>(k)]].position);
  std::sort(c.begin(), c.end());
  return c;
}

TEST(GroundChunks, TileTheWholeGroundWithItsOwnVerticesAtEveryLevel) {
  const Vec3 size{80.0f, 6.0f, 80.0f};
  const Biome& biome = BiomeForEnv(1);
  const ArtMesh whole = MakeGroundMesh(size, 16, biome, 3);
  std::map<std::pair<float, float>, const ArtVertex*> surface;  // by x, z
  for (const ArtVertex& v : whole.vertices) surface[{v.position.x, v.position.z}] = &v;
  std::set<std::array<Key, 3>> wholeTriangles;
  for (std::size_t t = 0; t < whole.indices.size() / 3; ++t) wholeTriangles.insert(Corners(whole, t));

  const std::vector<GroundChunk> chunks = MakeGroundChunks(size, 16, 4, biome, 3);
  ASSERT_EQ(chunks.size(), 16u);
  std::set<std::array<Key, 3>> tiled;
  std::array<std::size_t, kGroundLods> surfaceTriangles{};
  for (const GroundChunk& chunk : chunks)
    for (int lod = 0; lod < kGroundLods; ++lod) {
      const ArtMesh& m = chunk.lods[static_cast<std::size_t>(lod)];
      for (const ArtVertex& v : m.vertices) {
        const auto it = surface.find({v.position.x, v.position.z});
        ASSERT_NE(it, surface.end()) << "a vertex off the grid";
        const ArtVertex& on = *it->second;
        // On the surface, or a skirt's foot exactly below it; normal and colour as the grid's.
        EXPECT_TRUE(v.position.y == on.position.y || v.position.y == on.position.y - kGroundSkirtDepth);
        EXPECT_EQ(v.normal, on.normal);
        EXPECT_EQ(v.color, on.color);
        for (int a = 0; a < 3; ++a) {
          EXPECT_GE(v.position[a], chunk.min[a]);
          EXPECT_LE(v.position[a], chunk.max[a]);
        }
      }
      for (std::size_t t = 0; t < m.indices.size() / 3; ++t) {
        bool skirt = false;
        for (int k = 0; k < 3; ++k) {
          const Vec3& p = m.vertices[m.indices[t * 3 + static_cast<std::size_t>(k)]].position;
          skirt |= p.y != surface[{p.x, p.z}]->position.y;
        }
        if (skirt) continue;
        ++surfaceTriangles[static_cast<std::size_t>(lod)];
        if (lod == 0) tiled.insert(Corners(m, t));
      }
    }
  EXPECT_EQ(tiled, wholeTriangles);
  EXPECT_EQ(surfaceTriangles[0], whole.indices.size() / 3);
  EXPECT_EQ(surfaceTriangles[1], surfaceTriangles[0] / 4);
  EXPECT_EQ(surfaceTriangles[2], surfaceTriangles[0] / 16);
}

// The renderer draws a chunk's surface and picks its skirts by border from the indices' layout:
// the surface first, then one equal run per border (z min, z max, x min, x max), each run's
// corners on that border.
TEST(GroundChunks, ListTheSurfaceThenOneRunOfSkirtPerBorder) {
  const Vec3 size{80.0f, 6.0f, 80.0f};
  for (const GroundChunk& chunk : MakeGroundChunks(size, 16, 4, BiomeForEnv(1), 3))
    for (int lod = 0; lod < kGroundLods; ++lod) {
      const ArtMesh& m = chunk.lods[static_cast<std::size_t>(lod)];
      const std::size_t surface = chunk.surfaceIndices[static_cast<std::size_t>(lod)];
      ASSERT_GT(surface, 0u);
      ASSERT_LT(surface, m.indices.size());
      ASSERT_EQ((m.indices.size() - surface) % 12, 0u);  // whole segments of four triangles
      const std::size_t run = (m.indices.size() - surface) / 4;
      for (std::size_t i = 0; i < m.indices.size(); ++i) {
        const Vec3& p = m.vertices[m.indices[i]].position;
        if (i < surface) {
          EXPECT_GE(p.y, chunk.min.y + kGroundSkirtDepth) << "a skirt's foot among the surface";
          continue;
        }
        const std::size_t edge = (i - surface) / run;
        const float on[4] = {p.z - chunk.min.z, p.z - chunk.max.z, p.x - chunk.min.x, p.x - chunk.max.x};
        EXPECT_EQ(on[edge], 0.0f) << "level " << lod << ", run " << edge << " leaves its border";
      }
    }
}

TEST(GroundChunks, CountsThatDoNotDivideTheCellsAreBroughtDownUntilTheyDo) {
  struct Case {
    int cells, chunks;
    std::size_t expected;
  };
  for (const Case c : {Case{10, 3, 4}, Case{10, 5, 25}, Case{7, 20, 49}, Case{8, 0, 1}}) {
    const std::vector<GroundChunk> chunks = MakeGroundChunks({40.0f, 4.0f, 40.0f}, c.cells, c.chunks, BiomeForEnv(1), 1);
    EXPECT_EQ(chunks.size(), c.expected) << c.cells << " cells, " << c.chunks << " chunks";
    for (const GroundChunk& chunk : chunks)
      for (const ArtMesh& m : chunk.lods) {
        EXPECT_FALSE(m.indices.empty());
        for (std::uint32_t i : m.indices) EXPECT_LT(i, m.vertices.size());
      }
  }
}

TEST(GroundChunks, LevelFollowsTheDistanceStretchedByTheReach) {
  struct Case {
    float distance, reachScale;
    int lod;
  };
  for (const Case c : {Case{0.0f, 1.0f, 0}, Case{kGroundFullReach - 0.1f, 1.0f, 0}, Case{kGroundFullReach, 1.0f, 1},
                       Case{kGroundHalfReach - 0.1f, 1.0f, 1}, Case{kGroundHalfReach, 1.0f, 2}, Case{5000.0f, 1.0f, 2},
                       Case{kGroundFullReach * 1.5f, 2.0f, 0}, Case{kGroundHalfReach * 1.5f, 2.0f, 1}})
    EXPECT_EQ(GroundChunkLod(c.distance, c.reachScale), c.lod) << c.distance << " m, reach x" << c.reachScale;
}

}  // namespace
}  // namespace fh::art
