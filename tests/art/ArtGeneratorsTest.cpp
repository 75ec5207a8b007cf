// The art generators: deterministic, well-formed meshes in the frames the renderer expects,
// tiling pictures, and biomes that differ where the player looks.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "art/Biome.h"
#include "art/Noise.h"
#include "art/Terrain.h"
#include "art/Textures.h"
#include "art/Trees.h"
#include "kinds/HuntingGrounds.h"

namespace fh::art {
namespace {

// Calls the generators of plants, noise, pictures, ground and biomes with fixed seeds and checks
// what they return. The plant test walks a table that pairs a label with a function from seed to
// mesh, so trees, bushes and rocks go through the same checks in one loop. The other tests call
// their generator directly and measure the result against thresholds or colours of the biome. They
// share only constants and small helpers here, so none needs another to run first.
struct Named {
  const char* name;
  ArtMesh (*make)(std::uint32_t);
};

const Biome& Forest() { return BiomeForEnv(1); }

// The lambdas capture nothing, which lets them convert to the plain function pointer. Forest() is
// looked up when a lambda runs, not while this table is initialised.
const Named kPlants[] = {
    {"pine", [](std::uint32_t s) { return MakeTree(TreeSpecies::Pine, Forest(), s); }},
    {"broadleaf", [](std::uint32_t s) { return MakeTree(TreeSpecies::Broadleaf, Forest(), s); }},
    {"birch", [](std::uint32_t s) { return MakeTree(TreeSpecies::Birch, Forest(), s); }},
    {"bush", [](std::uint32_t s) { return MakeBush(Forest(), s); }},
    {"rock", [](std::uint32_t s) { return MakeRock(Forest(), s); }},
};

// Positions, colours and indices must match exactly, with no tolerance; normals are not compared.
// The size check comes first because the loop indexes b by a's count.
bool SameMesh(const ArtMesh& a, const ArtMesh& b) {
  if (a.vertices.size() != b.vertices.size() || a.indices != b.indices) return false;
  for (std::size_t i = 0; i < a.vertices.size(); ++i)
    if (a.vertices[i].position != b.vertices[i].position || a.vertices[i].color != b.vertices[i].color) return false;
  return true;
}

TEST(ArtPlants, AreDeterministicFitTheUnitBoxAndFaceOutwards) {
  for (const Named& plant : kPlants) {
    SCOPED_TRACE(plant.name);
    const ArtMesh m = plant.make(7);
    EXPECT_TRUE(SameMesh(m, plant.make(7)));
    EXPECT_FALSE(SameMesh(m, plant.make(8)));
    // Stops here on an empty mesh, which has no corners to bound or sum.
    ASSERT_FALSE(m.indices.empty());
    Vec3 lo, hi;
    m.Bounds(lo, hi);
    for (int axis = 0; axis < 3; ++axis) {
      // Both ends are checked on each axis, so a plant must fill the box centred on the origin,
      // not merely fit inside it.
      EXPECT_NEAR(lo[axis], -0.5f, 1e-4f);
      EXPECT_NEAR(hi[axis], 0.5f, 1e-4f);
    }
    // Facets wound the wrong way would be culled: most of the surface must face away from the
    // middle (the crown's insides and the trunk under it are the exceptions).
    float outwards = 0.0f;
    // One corner stands for its whole triangle. A corner at x 0.5 with normal (1, 0, 0) adds 0.5
    // to the sum; the same facet turned over takes 0.5 away.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const ArtVertex& v = m.vertices[m.indices[i]];
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
      // Height is dropped, so a facet facing straight up or down counts for nothing.
      const Vec3 fromAxis(v.position.x, 0.0f, v.position.z);
      outwards += glm::dot(v.normal, fromAxis);
    }
    EXPECT_GT(outwards, 0.0f);
  }
}

TEST(ArtPlants, TheThreeTreeSpeciesHaveTheirOwnShapeAndColours) {
  const ArtMesh pine = MakeTree(TreeSpecies::Pine, Forest(), 1);
  const ArtMesh broad = MakeTree(TreeSpecies::Broadleaf, Forest(), 1);
  const ArtMesh birch = MakeTree(TreeSpecies::Birch, Forest(), 1);
  // The widest part of the crown sits at different heights: a pine's at its foot, a broadleaf's
  // high and round.
  auto widestAt = [](const ArtMesh& m) {
    // On equal radii the earlier vertex wins. Heights run from -0.5 to 0.5, so the -0.1 limit
    // below lies 40% of the way up.
    float bestR = 0.0f, bestY = 0.0f;
    for (const ArtVertex& v : m.vertices)
      if (const float r = glm::length(Vec3(v.position.x, 0, v.position.z)); r > bestR) bestR = r, bestY = v.position.y;
    return bestY;
  };
  EXPECT_LT(widestAt(pine), -0.1f);
  EXPECT_GT(widestAt(broad), -0.1f);
  // A birch's trunk is pale; a pine's is bark-brown.
  auto lowest = [](const ArtMesh& m) {
    const ArtVertex* low = &m.vertices[0];
    for (const ArtVertex& v : m.vertices)
      if (v.position.y < low->position.y) low = &v;
    return low->color;
  };
  EXPECT_GT(lowest(birch).r, lowest(pine).r + 0.3f);
}

TEST(ArtNoise, StaysInRangeAndWrapsAtItsPeriod) {
  for (float x = -3.0f; x < 9.0f; x += 0.37f)
    for (float y = -3.0f; y < 9.0f; y += 0.41f) {
      const float v = ValueNoise(x, y, 5, 4);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      // Shifts by one period in x and two back in y, so x = -3 is compared with x = 1, and
      // negative coordinates must wrap too.
      EXPECT_NEAR(v, ValueNoise(x + 4.0f, y - 8.0f, 5, 4), 1e-5f);
      EXPECT_NEAR(Fbm(x, y, 3, 9, 4), Fbm(x + 4.0f, y, 3, 9, 4), 1e-5f);
    }
  EXPECT_NE(ValueNoise(1.5f, 2.5f, 1), ValueNoise(1.5f, 2.5f, 2));
}

TEST(ArtTextures, TileWithoutASeamAndAreNotFlat) {
  for (const PixelBuffer& p : {MakeGroundDetail(64, 3), MakeCloudMap(64, 0.5f, 3)}) {
    ASSERT_EQ(p.rgba.size(), 64u * 64u * 4u);
    // The step across the wrap (last column to the first) is no bigger than steps inside.
    int inside = 0, across = 0, lo = 255, hi = 0;
    for (int y = 0; y < 64; ++y) {
      across = std::max(across, std::abs(p.At(63, y)[1] - p.At(0, y)[1]));
      for (int x = 1; x < 64; ++x) inside = std::max(inside, std::abs(p.At(x, y)[1] - p.At(x - 1, y)[1]));
      for (int x = 0; x < 64; ++x) lo = std::min<int>(lo, p.At(x, y)[1]), hi = std::max<int>(hi, p.At(x, y)[1]);
    }
    // If the largest inner step is 9, the wrap may step by up to 11.
    EXPECT_LE(across, inside + 2);
    // A picture of one colour would pass the seam check with steps of 0, so the spread is checked
    // as well.
    EXPECT_GT(hi - lo, 20);
  }
}

TEST(ArtGround, BlendsGrassDirtRockAndPeakBySlopeAndHeight) {
  const Biome& snow = BiomeForEnv(2);
  // The distance spans all three channels: 0.04 off in each gives about 0.069 and passes, 0.05 in
  // each gives about 0.087 and fails.
  auto near = [](const Vec3& a, const Vec3& b) { return glm::length(a - b) < 0.08f; };
  const Biome& forest = Forest();
  EXPECT_TRUE(near(GroundColour(forest, 0.5f, 0.0f, 0.2f), forest.grass));
  EXPECT_TRUE(near(GroundColour(forest, 0.5f, 0.4f, 0.5f), forest.rock));
  EXPECT_TRUE(near(GroundColour(snow, 0.95f, 0.0f, 0.5f), snow.peak));
  EXPECT_FALSE(near(GroundColour(forest, 0.95f, 0.0f, 0.5f), snow.peak));

  const Vec3 size{40.0f, 6.0f, 40.0f};
  const ArtMesh ground = MakeGroundMesh(size, 8, forest, 1);
  // 8 cells a side need 9 x 9 = 81 shared vertices, and each cell is two triangles, or 6 indices.
  ASSERT_EQ(ground.vertices.size(), 81u);
  ASSERT_EQ(ground.indices.size(), 8u * 8u * 6u);
  for (const ArtVertex& v : ground.vertices) EXPECT_GT(v.normal.y, 0.5f);
}

TEST(ArtBiomes, EachEnvironmentHasItsOwnLookAndOddValuesGetTheForest) {
  EXPECT_EQ(BiomeForEnv(1).name, "forest");
  EXPECT_EQ(BiomeForEnv(2).name, "snow");
  EXPECT_EQ(BiomeForEnv(3).name, "autumn");
  for (int odd : {0, -1, kHuntingGroundCount + 1, 1000}) EXPECT_EQ(BiomeForEnv(odd).name, "forest");
  EXPECT_EQ(BiomeNamed("autumn").name, "autumn");
  EXPECT_EQ(BiomeNamed("nowhere").name, "forest");
  for (int a = 0; a < kBiomeCount; ++a) {
    const Biome& one = BiomeOf(static_cast<BiomeId>(a));
    // Compares addresses, so the lookup must return the very same entry; two biomes under one name
    // would fail here.
    EXPECT_EQ(&BiomeNamed(one.name), &one) << one.name;
    for (int b = a + 1; b < kBiomeCount; ++b) {
      const Biome& other = BiomeOf(static_cast<BiomeId>(b));
      EXPECT_NE(one.name, other.name);
      EXPECT_GT(glm::length(one.grass - other.grass), 0.1f) << one.name << " / " << other.name;
      EXPECT_GT(glm::length(one.horizon - other.horizon), 0.05f) << one.name << " / " << other.name;
    }
  }
}

}  // namespace
}  // namespace fh::art
