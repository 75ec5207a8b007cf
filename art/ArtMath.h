#pragma once
// Small numeric helpers the generators share (angles in degrees where a table gives them).
#include <algorithm>
#include <cmath>

namespace fh::art {

inline constexpr float kPi = 3.14159265f;

inline float Radians(float degrees) { return degrees * kPi / 180.0f; }
inline float Frac(float x) { return x - std::floor(x); }
// 0 below 0, 1 above 1, an S-curve between.
inline float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace fh::art
