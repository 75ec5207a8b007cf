/*
 * Sorts the frame's draw items by key and cuts them into runs that can be looked up by pass. Slots
 * are set before items are added, because the key packs pass, group and slot using the slot count,
 * and Sort must come before the runs are read.
 */
#include "desktop/DrawList.h"

#include <algorithm>

namespace fh {

namespace {
bool NearestFirst(DrawPass pass, DrawGroup group) {
  return pass == DrawPass::Opaque && (group == DrawGroup::Plants || group == DrawGroup::GroundCover);
}
}  // namespace

void DrawList::Sort() {
  // A counting sort by key: the keys are few and small, so two passes over the items order them
  // and keep the order they came in among equal keys.
  const std::size_t keys = static_cast<std::size_t>(kDrawPassCount) * kDrawGroupCount * slots_;
  counts_.assign(keys + 1, 0);
  // Counting one place up makes the running sum give each key's start: 2, 0 and 3 items become 0,
  // 2, 2, 5. The next loop moves each start on as it places items.
  for (const DrawItem& item : items_) ++counts_[item.key + 1];
  for (std::size_t k = 1; k <= keys; ++k) counts_[k] += counts_[k - 1];
  sorted_.resize(items_.size());
  for (const DrawItem& item : items_) sorted_[counts_[item.key]++] = item;

  runs_.clear();
  std::fill(std::begin(passRuns_), std::end(passRuns_), 0u);
  const std::uint32_t perPass = kDrawGroupCount * slots_;
  for (std::uint32_t i = 0; i < sorted_.size();) {
    const std::uint32_t key = sorted_[i].key;
    std::uint32_t end = i + 1;
    while (end < sorted_.size() && sorted_[end].key == key) ++end;
    // Undoes Key(): with 10 slots a pass spans 70 keys, so key 83 is pass 1, group 1, slot 3.
    const auto pass = static_cast<DrawPass>(key / perPass);
    const auto group = static_cast<DrawGroup>(key % perPass / slots_);
    if (NearestFirst(pass, group))
      std::sort(sorted_.begin() + i, sorted_.begin() + end,
                [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    runs_.push_back({pass, group, key % slots_, i, end - i});
    ++passRuns_[static_cast<std::size_t>(pass) + 1];
    i = end;
  }
  for (int p = 1; p <= kDrawPassCount; ++p) passRuns_[p] += passRuns_[p - 1];
}

std::span<const DrawRun> DrawList::Runs(DrawPass pass) const {
  const auto p = static_cast<std::size_t>(pass);
  // A pass without runs has equal bounds and gives an empty span.
  return std::span(runs_).subspan(passRuns_[p], passRuns_[p + 1] - passRuns_[p]);
}

}  // namespace fh
