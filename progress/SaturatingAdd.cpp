#include "progress/SaturatingAdd.h"

#include <limits>
#include <set>
#include <string>

#include "platform/Log.h"

namespace fh {

int SaturatingAdd(int value, long long delta, std::string_view what) {
  constexpr long long kMin = std::numeric_limits<int>::min();
  constexpr long long kMax = std::numeric_limits<int>::max();
  // An int plus any delta the game makes fits in long long (|delta| is at most about 2^32).
  const long long sum = static_cast<long long>(value) + delta;
  if (sum >= kMin && sum <= kMax) return static_cast<int>(sum);
  const int held = static_cast<int>(sum < kMin ? kMin : kMax);
  // Names logged so far; the frame thread is the only caller.
  static std::set<std::string, std::less<>> logged;
  if (logged.find(what) == logged.end()) {
    logged.emplace(what);
    Log(std::string(what) + " reached the end of its range; it is held at " + std::to_string(held));
  }
  return held;
}

}  // namespace fh
