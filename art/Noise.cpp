/*
 * Turns lattice coordinates into repeatable pseudo-random values and smooths them. Hash mixes the
 * integers, Hash01 scales the result, ValueNoise blends four neighbouring lattice values, and Fbm
 * sums octaves of ValueNoise.
 */
#include "art/Noise.h"

#include <algorithm>
#include <cmath>

#include "art/ArtMath.h"

namespace fh::art {

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                    seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  // Dropping 8 bits leaves 24, which a float holds exactly; converting all 32 could round up to
  // 1.0.
  return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f;
}

namespace {
std::int32_t Wrap(std::int32_t v, int period) {
  if (period <= 0) return v;
  // The % operator keeps the sign, so with period 4 a v of -1 gives -1 here and 3 below.
  const std::int32_t m = v % period;
  return m < 0 ? m + period : m;
}
}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed, int period) {
  const float fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  auto at = [&](std::int32_t dx, std::int32_t dy) { return Hash01(Wrap(ix + dx, period), Wrap(iy + dy, period), seed); };
  const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
  const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
  return a + (b - a) * ty;
}

float SmoothStep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float Fbm(float x, float y, int octaves, std::uint32_t seed, int period) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f, scale = 1.0f;
  for (int o = 0; o < octaves; ++o) {
    // Each octave gets its own seed so the layers do not repeat one pattern. With period 4, the
    // third octave has scale 4 and wraps at 16 cells.
    sum += weight * ValueNoise(x * scale, y * scale, seed + static_cast<std::uint32_t>(o) * 101u,
                               period > 0 ? period * static_cast<int>(scale) : 0);
    total += weight;
    weight *= 0.5f;
    scale *= 2.0f;
  }
  return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace fh::art
