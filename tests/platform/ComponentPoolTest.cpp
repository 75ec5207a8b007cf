// The pool behind every component class: blocks are distinct, aligned and whole as the pool
// grows from its small slabs into huge ones, and a freed block is handed out again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/ComponentPool.h"

namespace fh {
namespace {

TEST(ComponentPoolTest, BlocksStayDistinctAlignedAndWholePastTheHugeSlabs) {
  constexpr std::size_t kSize = 200, kAlign = 64;
  ComponentPool pool(kSize, kAlign);
  // About 6 MB: the small slabs, then several huge ones.
  std::vector<unsigned char*> blocks;
  for (int i = 0; i < 30000; ++i) {
    auto* b = static_cast<unsigned char*>(pool.Allocate(kSize));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b) % kAlign, 0u) << "block " << i;
    std::memset(b, i & 0xff, kSize);
    blocks.push_back(b);
  }
  // No block overlaps another: each still holds its own fill.
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto fill = static_cast<unsigned char>(i & 0xff);
    ASSERT_EQ(blocks[i][0], fill) << "block " << i;
    ASSERT_EQ(blocks[i][kSize - 1], fill) << "block " << i;
  }
  EXPECT_EQ(std::set<unsigned char*>(blocks.begin(), blocks.end()).size(), blocks.size());
  // A block of another size is not the pool's, and a freed block of its own comes back.
  void* other = pool.Allocate(kSize + 8);
  pool.Free(other, kSize + 8);
  pool.Free(blocks[123], kSize);
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(pool.Allocate(kSize), blocks[123]);
#else
  blocks[123] = static_cast<unsigned char*>(pool.Allocate(kSize));
#endif
  for (unsigned char* b : blocks) pool.Free(b, kSize);
}

}  // namespace
}  // namespace fh
