/*
 * Seeds an empty store, then checks the exact entries written and that reads of other keys return
 * the caller's fallback.
 */
#include "progress/FreshStore.h"

#include <gtest/gtest.h>

namespace fh {
namespace {

TEST(FreshStore, HoldsExactlyTheFourOwnedWolves) {
  ProgressStore store;
  SeedFreshStore(store);
  const std::vector<std::pair<std::string, StoreValue>> expected = {
      {"Bus2Status", StoreValue::Int(1)},
      {"Bus3Status", StoreValue::Int(1)},
      {"Bus4Status", StoreValue::Int(1)},
      {"Bus5Status", StoreValue::Int(1)},
  };
  // Compares the whole list, so an extra, missing or reordered entry fails too.
  EXPECT_EQ(store.Entries(), expected);
  // Wolf 6 is for sale; everything else reads as its default.
  EXPECT_EQ(store.GetInt("Bus6Status", 0), 0);
  // A stored 1 would also pass here; the entry comparison above is what shows the key is absent.
  EXPECT_EQ(store.GetInt("SelectedBus", 1), 1);
  EXPECT_EQ(store.GetInt("totalLevels", 1), 1);
  EXPECT_EQ(store.GetFloat("TotalExperience", 1000.0f), 1000.0f);
}

}  // namespace
}  // namespace fh
