// The draw list's order: by pass, group and slot; the order items came in among equal keys,
// except the opaque plants and ground cover, nearest first; one run per key, found by its pass.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/DrawList.h"

namespace fh {
namespace {

TEST(DrawList, SortsByKeyKeepsTheOrderOfEqualKeysAndDrawsPlantsNearestFirst) {
  DrawList list;
  list.SetSlots(4);
  list.Add(DrawPass::Water, DrawGroup::Water, 0, 0);
  list.Add(DrawPass::Opaque, DrawGroup::Creatures, 1, 10);
  list.Add(DrawPass::Opaque, DrawGroup::Plants, 2, 20, 9.0f);
  list.Add(DrawPass::Shadow, DrawGroup::Plants, 2, 20, 9.0f);
  list.Add(DrawPass::Opaque, DrawGroup::UnitMeshes, 3, 30);
  list.Add(DrawPass::Opaque, DrawGroup::Plants, 2, 21, 1.0f);
  list.Add(DrawPass::Shadow, DrawGroup::Plants, 2, 21, 1.0f);
  list.Add(DrawPass::Opaque, DrawGroup::Creatures, 1, 11);
  list.Add(DrawPass::Opaque, DrawGroup::UnitMeshes, 0, 31);
  list.Add(DrawPass::Opaque, DrawGroup::Plants, 2, 22, 4.0f);
  list.Sort();
  std::vector<std::uint32_t> refs;
  for (const DrawItem& i : list.Sorted()) refs.push_back(i.ref);
  // Shadow casters as they came; opaque unit meshes by slot, plants nearest first, creatures as
  // they came; then the water.
  EXPECT_EQ(refs, (std::vector<std::uint32_t>{20, 21, 31, 30, 21, 22, 20, 10, 11, 0}));

  struct Run {
    DrawPass pass;
    DrawGroup group;
    std::uint32_t slot, count;
  };
  const std::vector<Run> want = {{DrawPass::Shadow, DrawGroup::Plants, 2, 2},   {DrawPass::Opaque, DrawGroup::UnitMeshes, 0, 1},
                                 {DrawPass::Opaque, DrawGroup::UnitMeshes, 3, 1}, {DrawPass::Opaque, DrawGroup::Plants, 2, 3},
                                 {DrawPass::Opaque, DrawGroup::Creatures, 1, 2}, {DrawPass::Water, DrawGroup::Water, 0, 1}};
  ASSERT_EQ(list.Runs().size(), want.size());
  for (std::size_t r = 0; r < want.size(); ++r) {
    const DrawRun& run = list.Runs()[r];
    EXPECT_EQ(run.pass, want[r].pass) << r;
    EXPECT_EQ(run.group, want[r].group) << r;
    EXPECT_EQ(run.slot, want[r].slot) << r;
    EXPECT_EQ(run.count, want[r].count) << r;
  }
  EXPECT_EQ(list.Runs(DrawPass::Opaque).size(), 4u);
  EXPECT_EQ(list.Runs(DrawPass::Opaque).front().first, 2u);
  EXPECT_TRUE(list.Runs(DrawPass::Blobs).empty());
  EXPECT_EQ(list.Runs(DrawPass::Water).size(), 1u);
}

}  // namespace
}  // namespace fh
