// Sharing a flat mesh's corners keeps every facet where it was, wound as it was and looking as it
// did from its last corner, with a vertex of its own there.
#include <gtest/gtest.h>

#include <set>

#include "art/Biome.h"
#include "art/FacetCorners.h"
#include "art/Quadruped.h"
#include "art/Trees.h"

namespace fh::art {
namespace {

CornerKey SkinPlaceOf(const SkinVertex& v) { return CornerKeyAt(v.position, v.bone[0], v.bone[1], CornerBits(v.weight)); }

// Every facet of `after` is the facet of `before` at the same place in the list: the same three
// corners in the same cyclic order, its last corner carrying the facet's look and owned by it
// alone; and the whole takes fewer vertices.
template <class Vertex, class Same, class Look>
void ExpectSameFacets(const std::vector<Vertex>& before, const std::vector<std::uint32_t>& beforeIdx,
                      const std::vector<Vertex>& after, const std::vector<std::uint32_t>& afterIdx, Same same, Look look) {
  ASSERT_EQ(afterIdx.size(), beforeIdx.size());
  std::set<std::uint32_t> owners;
  for (std::size_t t = 0; t < beforeIdx.size() / 3; ++t) {
    const Vertex* b[3] = {&before[beforeIdx[t * 3]], &before[beforeIdx[t * 3 + 1]], &before[beforeIdx[t * 3 + 2]]};
    const Vertex* a[3] = {&after[afterIdx[t * 3]], &after[afterIdx[t * 3 + 1]], &after[afterIdx[t * 3 + 2]]};
    bool rotated = false;
    for (int r = 0; r < 3 && !rotated; ++r)
      rotated = same(*a[0], *b[r]) && same(*a[1], *b[(r + 1) % 3]) && same(*a[2], *b[(r + 2) % 3]);
    ASSERT_TRUE(rotated) << "facet " << t << " moved or turned over";
    EXPECT_TRUE(look(*a[2], *b[0])) << "facet " << t << " lost its look";
    EXPECT_TRUE(owners.insert(afterIdx[t * 3 + 2]).second) << "facet " << t << " shares its last corner";
  }
  EXPECT_LT(after.size(), before.size() / 2);
}

TEST(FacetCornersTest, PlantsAndRocksKeepEveryFacet) {
  for (ArtMesh mesh : {MakeTree(TreeSpecies::Pine, BiomeForEnv(1), 3), MakeRock(BiomeForEnv(2), 5)}) {
    const ArtMesh before = mesh;
    ShareFacetCorners(mesh.vertices, mesh.indices, [](const ArtVertex& v) { return CornerKeyAt(v.position); });
    ExpectSameFacets(
        before.vertices, before.indices, mesh.vertices, mesh.indices,
        [](const ArtVertex& x, const ArtVertex& y) { return x.position == y.position; },
        [](const ArtVertex& x, const ArtVertex& y) { return x.normal == y.normal && x.color == y.color; });
  }
}

// A creature's corners are shared only with vertices that move with the same bones, so no facet
// tears from its neighbours when the skeleton bends.
TEST(FacetCornersTest, CreaturesShareOnlyCornersThatMoveAlike) {
  CreatureMesh mesh = BuildQuadruped(*FindQuadruped("moose"));
  const CreatureMesh before = mesh;
  ShareFacetCorners(mesh.vertices, mesh.indices, SkinPlaceOf);
  ExpectSameFacets(
      before.vertices, before.indices, mesh.vertices, mesh.indices,
      [](const SkinVertex& x, const SkinVertex& y) { return SkinPlaceOf(x) == SkinPlaceOf(y); },
      [](const SkinVertex& x, const SkinVertex& y) {
        return x.normal == y.normal && x.color == y.color && x.tint == y.tint;
      });
}

// Two facets on one spot that move differently keep a vertex each there.
TEST(FacetCornersTest, CornersThatMoveDifferentlyStayApart) {
  std::vector<SkinVertex> v(6);
  for (int i = 0; i < 6; ++i) v[static_cast<std::size_t>(i)].position = Vec3(static_cast<float>(i % 3), static_cast<float>(i % 2), 0.0f);
  for (int i = 3; i < 6; ++i) v[static_cast<std::size_t>(i)].bone[0] = 4;
  v[3].position = v[0].position;  // same place, another bone
  std::vector<std::uint32_t> idx = {0, 1, 2, 3, 4, 5};
  ShareFacetCorners(v, idx, SkinPlaceOf);
  std::set<std::uint32_t> bone0, bone4;
  for (std::size_t i = 0; i < 6; ++i) (i < 3 ? bone0 : bone4).insert(idx[i]);
  for (const std::uint32_t i : bone0) EXPECT_FALSE(bone4.contains(i));
  for (const std::uint32_t i : bone0) EXPECT_EQ(v[i].bone[0], 0);
  for (const std::uint32_t i : bone4) EXPECT_EQ(v[i].bone[0], 4);
}

}  // namespace
}  // namespace fh::art
