#pragma once
// The ten wolves, wolf n being entry n - 1: the colour of the coat the menu's preview and the
// hunt's wolf wear, and the wolf's name in the shop. Data only.
#include <array>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Material.h"
#include "platform/Math.h"

namespace fh {

inline constexpr std::array<Color, 10> kWolfCoatColors = {
    Color::Rgb(128, 128, 128), Color::Rgb(78, 56, 40),  Color::Rgb(235, 235, 228), Color::Rgb(40, 40, 44),
    Color::Rgb(196, 128, 58),  Color::Rgb(150, 74, 46), Color::Rgb(206, 178, 128), Color::Rgb(88, 106, 140),
    Color::Rgb(196, 64, 36),   Color::Rgb(230, 200, 110)};

inline constexpr std::array<const char*, 10> kWolfNames = {"Grey", "Bark", "Snow",  "Shadow", "Amber",
                                                         "Rust", "Dune", "Storm", "Ember",  "Gold"};

// The box the hunt's wolf is drawn in (width, height, length).
inline constexpr Vec3 kWolfBodySize{0.8f, 1.0f, 1.8f};

// One coat material per wolf, in wolf order ("Coat1" .. "Coat10", main texture "fur").
inline std::vector<Material> WolfCoatMaterials() {
  std::vector<Material> coats;
  for (std::size_t i = 0; i < kWolfCoatColors.size(); ++i)
    coats.emplace_back("Coat" + std::to_string(i + 1), kWolfCoatColors[i], "fur");
  return coats;
}

}  // namespace fh
