#pragma once
// The look of a hunting ground: what the ground, the trees, the light and the sky are made of.
// A biome is named by the environment the player chose in the shop ("ENV": 1 green forest,
// 2 snow ridge, 3 autumn hills); it changes how the hunt looks and nothing the game counts.
//
// Colours are linear-ish RGB in [0, 1]; the sun direction points towards the sun.
#include <array>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace fh::art {

enum class TreeSpecies : int { Pine, Broadleaf, Birch, Count };

struct Biome {
  std::string name;  // "forest", "snow", "autumn": the suffix of the ground's and trees' model names
  // Ground: grass on the flat, dirt on gentle slopes and in hollows, rock on steep ground, and
  // `peak` on the highest share of the relief (snow, or more grass).
  Vec3 grass, grassDry, dirt, rock, peak;
  float peakFrom;  // the height share (0..1 of the relief) above which `peak` takes over
  Vec3 bark, barkBirch;
  std::array<Vec3, 3> foliage;  // by TreeSpecies
  Vec3 bush, flower;
  float grassDensity;  // 0..1: how many tufts and flowers stand near the camera
  // Light and air.
  Vec3 sunDir, sunColor, skyAmbient, groundAmbient;
  Vec3 zenith, horizon, below;  // the sky's gradient; the fog takes the horizon's colour
  float fogDensityScale;        // 1: the fog of the draw distance; more: a mistier ground
  float cloudCover;             // 0..1
};

// The biome of environment `env` (1..3); any other value gets the green forest.
const Biome& BiomeForEnv(int env);
// The biome named `name`; an unknown name gets the green forest.
const Biome& BiomeNamed(std::string_view name);
inline constexpr int kBiomeCount = 3;

}  // namespace fh::art
