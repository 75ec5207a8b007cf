#pragma once
// The state of a store that holds no progress yet.
#include "platform/ProgressStore.h"

namespace fh {

// Writes the fresh store's keys: "Bus<N>Status" = 1 for every wolf N after the first that comes
// with the game (kinds/WolfCoats.h: wolves 2 to 5), so wolves 1 to 5 are owned from the start. Every other key stays absent and reads as its default. The caller calls it
// only when store.IsFresh().
void SeedFreshStore(ProgressStore& store);

}  // namespace fh
