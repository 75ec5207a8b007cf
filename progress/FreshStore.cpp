#include "progress/FreshStore.h"

#include "kinds/StoreKeys.h"

namespace fh {

void SeedFreshStore(ProgressStore& store) {
  // Wolf 1 has no key and is always owned; wolves 2 to 5 come with the game.
  constexpr int kFirstSeededWolf = 2;
  constexpr int kLastSeededWolf = 5;
  for (int wolf = kFirstSeededWolf; wolf <= kLastSeededWolf; ++wolf) store.Set(keys::BusStatus(wolf), 1);
}

}  // namespace fh
