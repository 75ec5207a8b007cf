#include "platform/Random.h"

namespace fh {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Our own mapping rather than std::uniform_int_distribution, whose results differ between
  // standard libraries: a replay must not depend on the toolchain.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r = gen_();
  while (r >= limit) r = gen_();
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::RangeFloat(float a, float b) {
  if (b <= a) return a;
  const double unit = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0);
  const float v = static_cast<float>(a + (b - a) * unit);
  return v < b ? v : a;
}

}  // namespace fh
