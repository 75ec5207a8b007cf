#pragma once
// The coats of the ten wolves, wolf n being entry n - 1: the colour the menu's preview and the
// hunt's wolf wear. Data only.
#include <array>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Material.h"

namespace fh {

inline constexpr std::array<Color, 10> kWolfCoatColors = {
    Color::Rgb(128, 128, 128), Color::Rgb(92, 72, 56),  Color::Rgb(235, 235, 228), Color::Rgb(40, 40, 44),
    Color::Rgb(176, 120, 70),  Color::Rgb(160, 100, 60), Color::Rgb(200, 190, 160), Color::Rgb(110, 120, 140),
    Color::Rgb(170, 60, 40),   Color::Rgb(230, 200, 110)};

// One coat material per wolf, in wolf order ("Coat1" .. "Coat10", main texture "fur").
inline std::vector<Material> WolfCoatMaterials() {
  std::vector<Material> coats;
  for (std::size_t i = 0; i < kWolfCoatColors.size(); ++i)
    coats.emplace_back("Coat" + std::to_string(i + 1), kWolfCoatColors[i], "fur");
  return coats;
}

}  // namespace fh
