#pragma once
// The biomes a hunting ground is dressed in. A biome is only a look (ground, trees, light, sky):
// art/Biome holds one look per value, in this order, and its table's size is checked against
// kBiomeCount; a hunting ground's row (kinds/HuntingGrounds.h) names one.
#include <cstdint>

namespace fh {

enum class BiomeId : std::uint8_t { Forest, Snow, Autumn, Count };

inline constexpr int kBiomeCount = static_cast<int>(BiomeId::Count);

}  // namespace fh
