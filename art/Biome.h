#pragma once
// The look of a hunting ground: what the ground, the trees, the light and the sky are made of.
// One look per BiomeId (kinds/Biomes.h); each hunting ground's row names its biome
// (kinds/HuntingGrounds.h). It changes how the hunt looks and nothing the game counts.
//
// Colours are linear-ish RGB in [0, 1]; the sun direction points towards the sun.
#include <array>
#include <string>
#include <string_view>

#include "kinds/Biomes.h"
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

// The look of biome `id`.
const Biome& BiomeOf(BiomeId id);
// The biome of hunting ground `env` (1..kHuntingGroundCount); a number no ground has gets the
// first ground's (HuntingGroundFor).
const Biome& BiomeForEnv(int env);
// The biome named `name`; an unknown name gets the green forest.
const Biome& BiomeNamed(std::string_view name);

}  // namespace fh::art
