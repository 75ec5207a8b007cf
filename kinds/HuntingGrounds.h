#pragma once
// The hunting grounds the shop sells ("ENV" is the chosen one, "TotalEnv" how many are unlocked,
// both from 1), one row each: ground n is row n - 1. The shop's ground slots, the hunt's biome,
// the shop's pictures and the gallery read this table, and the count of grounds is the count of
// its rows. A new ground is a row here (and, for a look of its own, a BiomeId and its row in
// art/Biome.cpp).
#include <algorithm>
#include <iterator>
#include <string_view>

#include "kinds/Biomes.h"

namespace fh {

struct HuntingGround {
  std::string_view name;             // the shop slot's caption
  int price = -1;                    // Diamonds; the first ground comes with the game (0)
  BiomeId biome = BiomeId::Count;    // its look in the hunt
  std::string_view shot;             // the shop slot's picture: the front end's shot "shot:<shot>"
};

inline constexpr HuntingGround kHuntingGrounds[] = {
    {.name = "Pine Forest", .price = 0, .biome = BiomeId::Forest, .shot = "env1"},
    {.name = "Snow Ridge", .price = 50, .biome = BiomeId::Snow, .shot = "env2"},
    {.name = "Misty Valley", .price = 120, .biome = BiomeId::Autumn, .shot = "env3"},
};

inline constexpr int kHuntingGroundCount = static_cast<int>(std::size(kHuntingGrounds));

constexpr bool IsHuntingGround(int env) { return env >= 1 && env <= kHuntingGroundCount; }

// The ground a stored "ENV" names. A number no row has (an edited save, or one from a build with
// more grounds) plays as the first ground; the reader that takes it from the store logs it.
constexpr const HuntingGround& HuntingGroundFor(int env) {
  return kHuntingGrounds[IsHuntingGround(env) ? env - 1 : 0];
}

// The ground whose picture is shot `shot`, or null.
constexpr const HuntingGround* HuntingGroundOfShot(std::string_view shot) {
  for (const HuntingGround& g : kHuntingGrounds)
    if (g.shot == shot) return &g;
  return nullptr;
}

// std::all_of over the array (the web page's libc++ has no std::ranges::all_of).
static_assert(std::all_of(std::begin(kHuntingGrounds), std::end(kHuntingGrounds),
                          [](const HuntingGround& g) { return !g.name.empty() && !g.shot.empty(); }),
              "every hunting ground needs its .name (the shop's caption) and its .shot (the shop's picture)");
static_assert(std::all_of(std::begin(kHuntingGrounds), std::end(kHuntingGrounds),
                          [](const HuntingGround& g) { return g.biome < BiomeId::Count; }),
              "every hunting ground names its .biome");
static_assert(kHuntingGrounds[0].price == 0, "the first hunting ground comes with the game (\"TotalEnv\" starts at 1)");
static_assert(std::all_of(std::begin(kHuntingGrounds) + 1, std::end(kHuntingGrounds),
                          [](const HuntingGround& g) { return g.price > 0; }),
              "every later hunting ground needs a .price: its buy control is the only way to unlock it");

namespace grounds_detail {
// Whether no two rows hold the same `field`.
constexpr bool NoTwoShare(auto field) {
  for (int a = 0; a < kHuntingGroundCount; ++a)
    for (int b = a + 1; b < kHuntingGroundCount; ++b)
      if (field(kHuntingGrounds[a]) == field(kHuntingGrounds[b])) return false;
  return true;
}
}  // namespace grounds_detail
static_assert(grounds_detail::NoTwoShare([](const HuntingGround& g) { return g.shot; }),
              "two hunting grounds share a .shot: each slot's picture must be its own");
static_assert(grounds_detail::NoTwoShare([](const HuntingGround& g) { return g.biome; }),
              "two hunting grounds share a .biome: a ground is only its look, so they would be the same hunt");

}  // namespace fh
