#pragma once
// The biomes a hunting ground is dressed in: its look (ground, trees, light, sky: art/Biome holds
// one look per value, in this order, and its table's size is checked against kBiomeCount) and
// what it sounds like (kBiomeSounds below, one row per value). A hunting ground's row
// (kinds/HuntingGrounds.h) names one.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace fh {

enum class BiomeId : std::uint8_t { Forest, Snow, Autumn, Count };

inline constexpr int kBiomeCount = static_cast<int>(BiomeId::Count);

// What a foot lands on: the ground's own, or the water of a stream it wades.
enum class Footing : std::uint8_t { Grass, Snow, Leaves, Water, Count };

// The songbirds a ground may hold (audio/AmbienceClips makes each one's calls), as bits.
enum BirdBits : std::uint8_t {
  kWarbler = 1 << 0,  // a rambling warble of quick notes
  kTit = 1 << 1,      // two notes, high then low, repeated
  kFinch = 1 << 2,    // a dry trill falling into a flourish
  kDove = 1 << 3,     // soft low coos
  kWoodpecker = 1 << 4,  // a drum on dead wood
};
inline constexpr int kBirdKinds = 5;

// A ground's ambience, layered by the front end (desktop/AmbiencePlayer) around the listener:
// a wind bed that rises and falls in gusts, birds calling from random places at random times,
// crows and a raven farther off, an insect bed, dry leaves stirred by the gusts, creaks of
// frozen snow and wood. Rates are mean calls per minute (each wait drawn at random); levels 0..1.
struct BiomeSound {
  std::string_view name;      // "forest": its clips are named after it ("wind_forest_a")
  Footing footing = Footing::Count;
  float wind = 0.0f;          // the wind bed's level between gusts
  float windHz = 0.0f;        // where the wind's hiss centres (lower is a deeper roar)
  float gusts = 0.0f;         // how far a gust lifts the wind above its level
  std::uint8_t birds = 0;     // BirdBits
  float birdCalls = 0.0f;
  float crowCalls = 0.0f;
  float ravenCalls = 0.0f;
  float insects = 0.0f;       // the insects' bed, 0: none
  float leafGusts = 0.0f;
  float creaks = 0.0f;
};

inline constexpr BiomeSound kBiomeSounds[] = {
    // A mixed forest in summer: a soft breeze, many birds, crickets and a far crow.
    {.name = "forest", .footing = Footing::Grass, .wind = 0.11f, .windHz = 420.0f, .gusts = 0.6f,
     .birds = kWarbler | kTit | kFinch | kWoodpecker, .birdCalls = 14.0f, .crowCalls = 1.0f, .ravenCalls = 0.0f,
     .insects = 0.35f, .leafGusts = 0.0f, .creaks = 0.0f},
    // A snowy ridge: a strong, bright, gusty wind, a tit or two, a raven, creaking snow and pines.
    {.name = "snow", .footing = Footing::Snow, .wind = 0.2f, .windHz = 900.0f, .gusts = 1.0f,
     .birds = kTit, .birdCalls = 3.0f, .crowCalls = 0.0f, .ravenCalls = 2.0f,
     .insects = 0.0f, .leafGusts = 0.0f, .creaks = 3.0f},
    // A valley in autumn: a low wind, dry leaves, crows, doves and a few late songbirds.
    {.name = "autumn", .footing = Footing::Leaves, .wind = 0.14f, .windHz = 300.0f, .gusts = 0.8f,
     .birds = kDove | kTit | kWarbler, .birdCalls = 6.0f, .crowCalls = 4.0f, .ravenCalls = 0.0f,
     .insects = 0.0f, .leafGusts = 7.0f, .creaks = 0.0f},
};

inline constexpr const BiomeSound& BiomeSoundOf(BiomeId biome) {
  return kBiomeSounds[biome < BiomeId::Count ? static_cast<int>(biome) : 0];
}

static_assert(std::size(kBiomeSounds) == static_cast<std::size_t>(kBiomeCount),
              "one row of kBiomeSounds per BiomeId, in its order");
static_assert(std::all_of(std::begin(kBiomeSounds), std::end(kBiomeSounds),
                          [](const BiomeSound& b) {
                            return !b.name.empty() && b.footing < Footing::Water && b.wind > 0.0f && b.windHz > 0.0f;
                          }),
              "every biome's sound needs its .name, the .footing of its ground and a .wind");

}  // namespace fh
