// The sculpted animals: every kind and coat, at both levels of detail, is a closed,
// outward-facing, non-degenerate mesh whose bones are in range, and the kinds differ in
// silhouette; the coarse mesh is the same creature at far fewer triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "art/Creatures.h"
#include "art/Quadruped.h"
#include "kinds/AnimalKinds.h"
#include "kinds/WolfCoats.h"
#include "tests/support/CreatureKinds.h"

namespace fh::art {
namespace {

using Key = std::tuple<float, float, float>;
Key KeyOf(const Vec3& p) { return {p.x, p.y, p.z}; }

TEST(Quadruped, EveryKindIsClosedOutwardAndWellFormed) {
  for (const Detail detail : {Detail::Full, Detail::Coarse})
  for (std::string_view name : QuadrupedNames()) {
    SCOPED_TRACE(std::string(name) + (detail == Detail::Coarse ? " coarse" : ""));
    const QuadrupedParams* params = FindQuadruped(name);
    ASSERT_NE(params, nullptr);
    const CreatureMesh m = BuildQuadruped(*params, detail);
    ASSERT_GT(m.indices.size(), 300u);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Every directed edge (by position) is met once each way: the surface has no hole and its
    // triangles agree on which side is outside.
    std::map<std::pair<Key, Key>, int> edges;
    double volume = 0.0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                 c = m.vertices[m.indices[t + 2]].position;
      EXPECT_GT(glm::length(glm::cross(b - a, c - a)), 1e-9f) << "degenerate triangle " << t / 3;
      const Vec3 p[3] = {a, b, c};
      for (int e = 0; e < 3; ++e) ++edges[{KeyOf(p[e]), KeyOf(p[(e + 1) % 3])}];
      volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    int open = 0;
    for (const auto& [edge, count] : edges) {
      const auto back = edges.find({edge.second, edge.first});
      if (count != 1 || back == edges.end() || back->second != 1) ++open;
    }
    EXPECT_EQ(open, 0);
    EXPECT_GT(volume, 0.0) << "triangles wind inward";
    for (const SkinVertex& v : m.vertices) {
      ASSERT_LT(v.bone[0], kBoneCount);
      ASSERT_LT(v.bone[1], kBoneCount);
      ASSERT_GE(v.weight, 0.0f);
      ASSERT_LE(v.weight, 1.0f);
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    }
    EXPECT_NEAR(m.boundsMin.y, 0.0f, 0.03f) << "feet stand on y = 0";
  }
}

TEST(Quadruped, BuildingTwiceGivesTheSameMesh) {
  for (const Detail detail : {Detail::Full, Detail::Coarse}) {
    const CreatureMesh a = BuildQuadruped(*FindQuadruped("moose"), detail), b = BuildQuadruped(*FindQuadruped("moose"), detail);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (std::size_t i = 0; i < a.vertices.size(); ++i) ASSERT_EQ(a.vertices[i].position, b.vertices[i].position);
  }
}

// The side view of a kind, normalised to its own bounding box, as a coarse occupancy grid: what
// a player sees of its outline once the renderer scales it to its visual's size.
// `box` (default: the mesh's own) is the box the grid spans.
constexpr int kGrid = 24;
std::vector<bool> SideSilhouette(const CreatureMesh& m, const CreatureMesh* box = nullptr) {
  if (!box) box = &m;
  std::vector<bool> cells(kGrid * kGrid, false);
  const Vec3 lo = box->boundsMin, span = glm::max(box->boundsMax - box->boundsMin, Vec3(1e-4f));
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
               c = m.vertices[m.indices[t + 2]].position;
    for (int i = 0; i <= 8; ++i)
      for (int j = 0; j <= 8 - i; ++j) {
        const Vec3 p = a + (b - a) * (i / 8.0f) + (c - a) * (j / 8.0f);
        const int z = std::clamp(static_cast<int>((p.z - lo.z) / span.z * kGrid), 0, kGrid - 1);
        const int y = std::clamp(static_cast<int>((p.y - lo.y) / span.y * kGrid), 0, kGrid - 1);
        cells[static_cast<std::size_t>(y * kGrid + z)] = true;
      }
  }
  return cells;
}

TEST(Quadruped, EveryKindHasItsOwnSilhouette) {
  const std::vector<const char*> kinds = test::WolfAndAnimalKinds();
  std::vector<std::vector<bool>> shapes;
  for (const char* k : kinds) shapes.push_back(SideSilhouette(BuildQuadruped(*FindQuadruped(k))));
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      int differ = 0;
      for (std::size_t c = 0; c < shapes[i].size(); ++c) differ += shapes[i][c] != shapes[j][c];
      EXPECT_GE(differ, kGrid * kGrid / 20) << kinds[i] << " and " << kinds[j] << " look alike from the side";
    }
}

TEST(Quadruped, WolfCoatsDifferInPattern) {
  // Same shape, different marks: the per-vertex colours (untinted light marks, shaded dark ones)
  // of any two coats differ on a visible share of the faces.
  std::vector<CreatureMesh> coats;
  for (int n = 1; n <= kWolfCoatCount; ++n) coats.push_back(BuildQuadruped(*FindQuadruped(WolfCoatModel(n))));
  for (std::size_t i = 0; i < coats.size(); ++i)
    for (std::size_t j = i + 1; j < coats.size(); ++j) {
      ASSERT_EQ(coats[i].vertices.size(), coats[j].vertices.size());
      int differ = 0;
      for (std::size_t v = 0; v < coats[i].vertices.size(); v += 3)
        differ += coats[i].vertices[v].color != coats[j].vertices[v].color ||
                  coats[i].vertices[v].tint != coats[j].vertices[v].tint;
      EXPECT_GT(differ, 20) << "coats " << i + 1 << " and " << j + 1;
    }
  EXPECT_EQ(FindQuadruped("wolf")->marks, FindQuadruped("wolf1")->marks);
  EXPECT_EQ(FindQuadruped("unicorn"), nullptr);
  EXPECT_EQ(FindQuadruped(""), nullptr);
}

// Every animal kind's row is a creature of its own, under its name and with its row's shape, and
// the wolf and its coats follow them whatever the count of kinds.
TEST(Quadruped, EveryKindsRowIsACreatureFollowedByTheWolfAndItsCoats) {
  const auto names = QuadrupedNames();
  ASSERT_EQ(names.size(), std::size(kAnimalKinds) + 1 + kWolfCoatCount);
  for (std::size_t i = 0; i < std::size(kAnimalKinds); ++i) {
    const AnimalKind& k = kAnimalKinds[i];
    EXPECT_EQ(names[i], k.name);
    ASSERT_NE(FindQuadruped(k.name), nullptr) << k.name;
    EXPECT_EQ(&RequireQuadruped(k.name), FindQuadruped(k.name));
    EXPECT_EQ(FindQuadruped(k.name)->bodyLength, k.shape.bodyLength) << k.name;
    EXPECT_EQ(RequireCreature(k.name).name, k.name);
  }
  EXPECT_EQ(names[std::size(kAnimalKinds)], "wolf");
  EXPECT_EQ(names.back(), WolfCoatModel(kWolfCoatCount));
}

TEST(QuadrupedDeathTest, ANameTheArtMustKnowButDoesNotStopsNamingIt) {
  EXPECT_DEATH(RequireQuadruped("unicorn"), "no quadruped named 'unicorn'");
  EXPECT_DEATH(RequireCreature("unicorn"), "no creature named 'unicorn'");
}

// The coat as a far viewer sees it: the surface's mean colour (a tinted part's colour stands for
// itself, as the renderer's tint multiplies both meshes alike), weighted by area.
Vec3 MeanCoat(const CreatureMesh& m) {
  Vec3 sum(0.0f);
  float area = 0.0f;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const SkinVertex& v = m.vertices[m.indices[t]];
    const float a = glm::length(glm::cross(m.vertices[m.indices[t + 1]].position - v.position,
                                           m.vertices[m.indices[t + 2]].position - v.position));
    sum += a * v.color;
    area += a;
  }
  return sum / area;
}

std::set<int> BonesUsed(const CreatureMesh& m) {
  std::set<int> bones;
  for (const SkinVertex& v : m.vertices) {
    if (v.weight > 0.0f) bones.insert(v.bone[0]);
    if (v.weight < 1.0f) bones.insert(v.bone[1]);
  }
  return bones;
}

TEST(Quadruped, TheCoarseMeshIsTheSameCreatureAtFarFewerTriangles) {
  std::size_t coarseTriangles = 0, fullTriangles = 0;
  for (std::string_view name : QuadrupedNames()) {
    SCOPED_TRACE(std::string(name));
    const CreatureMesh full = BuildQuadruped(*FindQuadruped(name));
    const CreatureMesh coarse = BuildQuadruped(*FindQuadruped(name), Detail::Coarse);
    // Markedly fewer triangles: under half, a little over for a moose with its broad antlers.
    EXPECT_LE(coarse.indices.size(), full.indices.size() * 60 / 100) << coarse.indices.size() / 3 << " of " << full.indices.size() / 3;
    coarseTriangles += coarse.indices.size() / 3;
    fullTriangles += full.indices.size() / 3;
    // One skeleton, so one pose serves both; every bone that moves a part of the full mesh moves
    // the coarse one's too.
    for (int b = 0; b < kBoneCount; ++b) {
      EXPECT_EQ(coarse.skeleton.parent[b], full.skeleton.parent[b]);
      EXPECT_EQ(coarse.skeleton.restJoint[b], full.skeleton.restJoint[b]);
    }
    EXPECT_EQ(BonesUsed(coarse), BonesUsed(full));
    // The same box within a centimetre or two, standing on the same ground: the renderer places
    // both by the full mesh's box.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(coarse.boundsMin[axis], full.boundsMin[axis], 0.02f) << "axis " << axis;
      EXPECT_NEAR(coarse.boundsMax[axis], full.boundsMax[axis], 0.02f) << "axis " << axis;
    }
    EXPECT_NEAR(coarse.boundsMin.y, full.boundsMin.y, 0.005f) << "feet on the same ground";
    // The same outline from the side, on the full mesh's grid, and the same coat.
    const std::vector<bool> a = SideSilhouette(full), b = SideSilhouette(coarse, &full);
    int differ = 0, filled = 0;
    for (std::size_t c = 0; c < a.size(); ++c) {
      differ += a[c] != b[c];
      filled += a[c];
    }
    EXPECT_LE(differ, filled / 12) << "the side outline moved";
    const Vec3 coatFull = MeanCoat(full), coatCoarse = MeanCoat(coarse);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(coatCoarse[c], coatFull[c], 0.03f) << "channel " << c;
  }
  EXPECT_LE(coarseTriangles * 2, fullTriangles) << "over every kind and coat";
}

}  // namespace
}  // namespace fh::art
