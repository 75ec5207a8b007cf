#pragma once
// The state of a store that holds no progress yet.
#include "platform/ProgressStore.h"

namespace fh {

// Writes the fresh store's four keys: "Bus2Status" to "Bus5Status" = 1, so wolves 1 to 5 are
// owned from the start. Every other key stays absent and reads as its default. The caller calls it
// only when store.IsFresh().
void SeedFreshStore(ProgressStore& store);

}  // namespace fh
