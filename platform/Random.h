#pragma once
// The game's one random generator. Seeded once per run (--seed), so a session replays exactly.
#include <cstdint>
#include <random>

namespace fh {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : gen_(seed) {}

  // A uniform integer in [a, b). b <= a gives a.
  int Range(int a, int b);
  // A uniform float in [a, b).
  float RangeFloat(float a, float b);

 private:
  std::mt19937_64 gen_;
};

}  // namespace fh
