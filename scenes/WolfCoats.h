#pragma once
// What the scenes make of the wolves' rows (kinds/WolfCoats.h): the hunt wolf's box and its coat
// materials. Data only.
#include <string>
#include <vector>

#include "kinds/WolfCoats.h"
#include "platform/Material.h"
#include "platform/Math.h"

namespace fh {

// The box the hunt's wolf is drawn in (width, height, length).
inline constexpr Vec3 kWolfBodySize{0.8f, 1.0f, 1.8f};

// One coat material per wolf, in wolf order ("Coat1", "Coat2", ..., main texture "fur").
inline std::vector<Material> WolfCoatMaterials() {
  std::vector<Material> coats;
  for (const WolfCoat& coat : kWolfCoats) coats.emplace_back("Coat" + std::to_string(coats.size() + 1), coat.color, "fur");
  return coats;
}

}  // namespace fh
