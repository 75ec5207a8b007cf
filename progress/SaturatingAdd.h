#pragma once
// Balances and counters held at the ends of the store's int range instead of overflowing.
#include <string_view>

#include "platform/StoreKey.h"

namespace fh {

// `value` + `delta`, held within int's range: a balance or counter at an end of the range stays
// there instead of wrapping round (signed overflow). The first time the value named `what` (its
// store key) is held in this run, one log line says so.
int SaturatingAdd(int value, long long delta, std::string_view what);

template <class Name>
int SaturatingAdd(int value, long long delta, const StoreKey<int, Name>& key) {
  return SaturatingAdd(value, delta, std::string_view(key.name));
}

}  // namespace fh
