#include "progress/FreshStore.h"

#include "kinds/StoreKeys.h"
#include "kinds/WolfCoats.h"

namespace fh {

void SeedFreshStore(ProgressStore& store) {
  // Wolf 1 has no key and is always owned; the other wolves that come with the game get theirs.
  for (int wolf = 2; wolf <= kWolfCoatCount; ++wolf)
    if (WolfCoatOf(wolf).ownedFromStart) store.Set(keys::BusStatus(wolf), 1);
}

}  // namespace fh
