#pragma once
// Deterministic noise for the art generators: the same (x, y, seed) gives the same value on every
// machine (integer hashing, no global state). Values are in [0, 1].
//
// `period` > 0 makes the lattice wrap every `period` cells, so a texture made from it tiles.
#include <cstdint>

namespace fh::art {

// A well-mixed 32-bit hash of a lattice point.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
// The hash as a float in [0, 1).
float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Smoothly interpolated lattice noise at (x, y), lattice cells 1 unit wide.
float ValueNoise(float x, float y, std::uint32_t seed, int period = 0);
// `octaves` of value noise, each twice the frequency and half the weight of the one before,
// normalised back into [0, 1]. With a period, each octave's period doubles too, so it still tiles.
float Fbm(float x, float y, int octaves, std::uint32_t seed, int period = 0);
// 0 below a, 1 above b, a smooth S between (a > b runs it backwards).
float SmoothStep(float a, float b, float x);

}  // namespace fh::art
