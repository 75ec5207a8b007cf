#pragma once
// Asking the processor for memory ahead of its use: for a step that is about to read several
// objects that are likely out of the cache, so their fetches overlap.
#include <cstddef>
#include <cstdint>

namespace fh {

inline constexpr std::size_t kCacheLine = 64;

// Every cache line of [p, p + bytes).
inline void PrefetchBytes(const void* p, std::size_t bytes) {
  const auto first = reinterpret_cast<std::uintptr_t>(p) & ~(kCacheLine - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(p) + bytes;
  for (std::uintptr_t line = first; line < end; line += kCacheLine) __builtin_prefetch(reinterpret_cast<const void*>(line));
}

}  // namespace fh
