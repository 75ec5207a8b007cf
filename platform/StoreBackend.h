#pragma once
// Where the progress store's contents live between runs. The store keeps everything in memory and
// hands its backend only whole loads (at open) and batches of writes (at commit), so a backend
// never sits on the frame's read path. The real one is backends/SqliteStoreBackend.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/StoreValue.h"

namespace fh {

struct LoadResult {
  // Every row the medium holds, in no particular order, keys unique.
  std::vector<std::pair<std::string, StoreValue>> rows;
  // True when the medium holds no progress yet (new, or just replaced because it was unreadable):
  // the caller seeds the fresh store.
  bool created = false;
};

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;

  // Called once, before any Commit. Never throws: a medium that cannot be read is dealt with here
  // (logged, and replaced or left alone) and the game goes on with what could be loaded.
  virtual LoadResult Load() = 0;

  // Writes every row (key, value) in one transaction: all of them become durable or none.
  // Returns false when the transaction failed (logged); the caller keeps the rows and offers them
  // again with its next commit. Never throws.
  virtual bool Commit(std::span<const std::pair<std::string_view, const StoreValue*>> rows) = 0;

  // Whether a Commit could start at once, without waiting for the medium's own upkeep (a
  // checkpoint under way). True holds the medium for the Commit that follows, which the caller
  // makes next; a Commit without it may wait for that upkeep to finish. The frame asks first and
  // leaves its writes for a later frame when the answer is false.
  virtual bool ReadyToCommit() { return true; }

  // Asks for the medium's journal to be folded into it and kept small, without waiting for it
  // (the caller is a frame). Called at scene changes and pauses; a backend without a journal
  // does nothing.
  virtual void Checkpoint() {}

  // Why progress is not reaching the medium, in words for the player ("the disk is full"); empty
  // while it is. Set by a Load that could not open the medium and by the last failed Commit,
  // cleared by a Commit that succeeds.
  virtual std::string Problem() const { return {}; }
};

}  // namespace fh
