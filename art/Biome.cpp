/*
 * Holds the colours, light and air of the hunting grounds' looks in one fixed table and finds a
 * row by id, by hunting ground number or by name. A number is first turned into a BiomeId through
 * the ground's own row; a name is searched for in the table itself. Callers get references into
 * that table, which is built once and never changes.
 */
#include "art/Biome.h"

#include <cassert>
#include <iterator>

#include <glm/geometric.hpp>

#include "kinds/HuntingGrounds.h"

namespace fh::art {

namespace {

// Takes channels of 0 to 255: Rgb(88, 132, 58) becomes about (0.345, 0.518, 0.227). The division
// is all that happens; no gamma conversion is applied.
Vec3 Rgb(int r, int g, int b) { return Vec3(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)) / 255.0f; }

// One look per BiomeId, in its order.
const Biome* Biomes() {
  // Built on the first call and kept until the program ends, so references handed out by the
  // lookups stay valid.
  static const Biome biomes[] = {
      {.name = "forest",
       .grass = Rgb(88, 132, 58), .grassDry = Rgb(128, 146, 70), .dirt = Rgb(112, 90, 62), .rock = Rgb(118, 116, 110),
       .peak = Rgb(104, 140, 66), .peakFrom = 1.1f,
       .bark = Rgb(92, 66, 44), .barkBirch = Rgb(220, 214, 200),
       .foliage = {Rgb(40, 92, 52), Rgb(70, 128, 48), Rgb(118, 160, 66)},
       .bush = Rgb(66, 120, 50), .flower = Rgb(236, 214, 90), .grassDensity = 1.0f,
       .sunDir = glm::normalize(Vec3(-0.45f, 0.80f, -0.40f)), .sunColor = Vec3(0.88f, 0.82f, 0.68f),
       .skyAmbient = Vec3(0.46f, 0.52f, 0.60f), .groundAmbient = Vec3(0.30f, 0.28f, 0.21f),
       .zenith = Rgb(64, 124, 206), .horizon = Rgb(206, 226, 236), .below = Rgb(140, 158, 132),
       .fogDensityScale = 1.0f, .cloudCover = 0.45f},
      {.name = "snow",
       .grass = Rgb(226, 232, 240), .grassDry = Rgb(204, 214, 226), .dirt = Rgb(150, 146, 150), .rock = Rgb(104, 108, 118),
       .peak = Rgb(246, 248, 252), .peakFrom = 0.55f,
       .bark = Rgb(70, 56, 48), .barkBirch = Rgb(200, 198, 192),
       .foliage = {Rgb(36, 70, 62), Rgb(60, 84, 70), Rgb(150, 150, 120)},
       .bush = Rgb(84, 100, 92), .flower = Rgb(200, 220, 255), .grassDensity = 0.25f,
       .sunDir = glm::normalize(Vec3(-0.55f, 0.45f, -0.50f)), .sunColor = Vec3(0.80f, 0.84f, 0.92f),
       .skyAmbient = Vec3(0.56f, 0.62f, 0.72f), .groundAmbient = Vec3(0.42f, 0.44f, 0.48f),
       .zenith = Rgb(92, 128, 178), .horizon = Rgb(188, 202, 222), .below = Rgb(200, 206, 214),
       .fogDensityScale = 1.7f, .cloudCover = 0.75f},
      {.name = "autumn",
       .grass = Rgb(146, 132, 64), .grassDry = Rgb(176, 140, 70), .dirt = Rgb(124, 88, 56), .rock = Rgb(126, 112, 100),
       .peak = Rgb(160, 128, 62), .peakFrom = 1.1f,
       .bark = Rgb(84, 58, 40), .barkBirch = Rgb(214, 206, 190),
       .foliage = {Rgb(52, 84, 46), Rgb(196, 92, 36), Rgb(226, 170, 52)},
       .bush = Rgb(168, 70, 40), .flower = Rgb(200, 70, 50), .grassDensity = 0.7f,
       .sunDir = glm::normalize(Vec3(-0.60f, 0.42f, -0.35f)), .sunColor = Vec3(0.98f, 0.78f, 0.56f),
       .skyAmbient = Vec3(0.50f, 0.48f, 0.50f), .groundAmbient = Vec3(0.34f, 0.26f, 0.18f),
       .zenith = Rgb(88, 118, 170), .horizon = Rgb(236, 206, 168), .below = Rgb(160, 130, 100),
       .fogDensityScale = 1.3f, .cloudCover = 0.55f},
  };
  // Only the number of rows is checked; swapping two would still compile and give both ids the
  // wrong look.
  static_assert(std::size(biomes) == kBiomeCount, "art/Biome.cpp needs one look per BiomeId (kinds/Biomes.h), in its order");
  return biomes;
}

}  // namespace

const Biome& BiomeOf(BiomeId id) {
  // The assert is gone when NDEBUG is defined, so callers must pass an id below Count themselves.
  assert(id < BiomeId::Count && "BiomeOf: a BiomeId past its Count names no biome");
  return Biomes()[static_cast<std::size_t>(id)];
}

const Biome& BiomeForEnv(int env) { return BiomeOf(HuntingGroundFor(env).biome); }

// The match is exact and case-sensitive: snow finds the second row, while Snow ends up as the
// forest.
const Biome& BiomeNamed(std::string_view name) {
  for (int i = 0; i < kBiomeCount; ++i)
    if (Biomes()[i].name == name) return Biomes()[i];
  return BiomeOf(BiomeId::Forest);
}

}  // namespace fh::art
