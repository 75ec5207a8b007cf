#pragma once
// A small deterministic random source for sound (the variations of a call, the waits between
// calls): the same seed gives the same throws on every platform, and it touches no game state,
// so what is heard never changes what is played.
#include <cstdint>

namespace fh {

struct Dice {
  std::uint64_t state;
  explicit Dice(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

  std::uint32_t Next() {  // splitmix64's output, top half
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }
  float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
  float Range(float a, float b) { return a + (b - a) * Unit(); }
  int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint32_t>(n)) : 0; }
};

}  // namespace fh
