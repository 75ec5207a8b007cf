#pragma once
// The wolves, one row each: wolf n ("Bus" n in store keys) is row n - 1 and wears coat n. The
// shop's preview models, buttons and prices, the hunt wolf's coat materials, the art's coat
// models ("wolf1" ..), the fresh store, the chest's wolf gift and the autoplay bot read this
// table, and the count of wolves is the count of its rows. A new wolf is a row here.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "kinds/QuadrupedParams.h"
#include "platform/Color.h"

namespace fh {

struct WolfCoat {
  std::string_view name;                 // the shop button's caption
  Color color{0.0f, 0.0f, 0.0f, 0.0f};   // the coat's tint: the preview, the shop button, the hunt's material
  std::uint8_t marks = kMarkNone;        // CoatMark bits: the pattern the art sculpts (colours come from the tint)
  int price = -1;                        // Cash; 0 for a wolf that comes with the game
  bool ownedFromStart = false;           // a fresh store owns it (wolf 1 always is, and has no key)
};

inline constexpr WolfCoat kWolfCoats[] = {
    {"Grey", Color::Rgb(128, 128, 128), kMarkSaddle | kMarkBelly | kMarkMask, 0, true},  // grey timber wolf
    {"Bark", Color::Rgb(78, 56, 40), kMarkBelly, 0, true},                               // brown
    {"Snow", Color::Rgb(235, 235, 228), kMarkNone, 0, true},                             // white
    {"Shadow", Color::Rgb(40, 40, 44), kMarkSocks | kMarkMask, 0, true},                 // black, pale socks and face
    {"Amber", Color::Rgb(196, 128, 58), kMarkSaddle | kMarkBelly | kMarkTailTip, 0, true},  // tawny, a dark back
    {"Rust", Color::Rgb(150, 74, 46), kMarkStripes | kMarkBelly, 2000, false},           // red-brown, banded
    {"Dune", Color::Rgb(206, 178, 128), kMarkSocks | kMarkTailTip, 3500, false},         // cream
    {"Storm", Color::Rgb(88, 106, 140), kMarkStripes | kMarkMask | kMarkSocks, 5000, false},  // blue-grey, banded
    {"Ember", Color::Rgb(196, 64, 36), kMarkMask | kMarkDarkLegs | kMarkTailTip | kMarkBelly, 7500, false},  // red, fox-like
    {"Gold", Color::Rgb(230, 200, 110), kMarkSaddle | kMarkSocks | kMarkMask, 10000, false},  // golden, a dark saddle
};

inline constexpr int kWolfCoatCount = static_cast<int>(std::size(kWolfCoats));

constexpr bool IsWolf(int n) { return n >= 1 && n <= kWolfCoatCount; }

// Wolf n's row (1..kWolfCoatCount; a stored number is checked with IsWolf first).
constexpr const WolfCoat& WolfCoatOf(int n) {
  assert(IsWolf(n) && "WolfCoatOf: wolves are numbered 1..kWolfCoatCount");
  return kWolfCoats[n - 1];
}

// The art's model of wolf n in its coat's marks: "wolf1" .. ("wolf" alone is coat 1's).
inline std::string WolfCoatModel(int n) { return "wolf" + std::to_string(n); }

// std::all_of over the array (the web page's libc++ has no std::ranges::all_of).
static_assert(std::all_of(std::begin(kWolfCoats), std::end(kWolfCoats),
                          [](const WolfCoat& w) { return !w.name.empty() && w.color.a > 0.0f; }),
              "every wolf needs its name (the shop's button) and its coat colour");
static_assert(std::all_of(std::begin(kWolfCoats), std::end(kWolfCoats),
                          [](const WolfCoat& w) { return w.ownedFromStart ? w.price == 0 : w.price > 0; }),
              "a wolf that comes with the game costs 0; one for sale needs its price");
static_assert(kWolfCoats[0].ownedFromStart, "wolf 1 is always owned: the shop and the hunt fall back on it");

}  // namespace fh
