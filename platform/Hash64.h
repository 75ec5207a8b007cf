#pragma once
// A fast 64-bit hash of bytes, for cache keys and file checksums (not for security): FNV-1a's
// constants applied a 64-bit word at a time, then a final avalanche, so a few megabytes hash in
// about a millisecond. Stable across runs and builds of the same machine word order, which is
// what a file kept on disk needs.
#include <cstdint>
#include <cstring>
#include <vector>

namespace fh {

inline constexpr std::uint64_t kHash64Seed = 14695981039346656037ull;

inline std::uint64_t Hash64Mix(std::uint64_t h, const void* bytes, std::size_t n) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * kPrime;
    h ^= h >> 29;
  }
  for (; n > 0; --n, ++p) h = (h ^ *p) * kPrime;
  return h;
}

// A vector's length and contents.
template <class T>
std::uint64_t Hash64MixVector(std::uint64_t h, const std::vector<T>& v) {
  const std::uint64_t n = v.size();
  h = Hash64Mix(h, &n, sizeof n);
  return v.empty() ? h : Hash64Mix(h, v.data(), v.size() * sizeof(T));
}

inline std::uint64_t Hash64Finish(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  return h ^ (h >> 33);
}

}  // namespace fh
