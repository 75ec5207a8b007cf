#pragma once
// Cells of a uniform grid over the ground plane (x, z), shared by the broad phases that bin
// things by where they stand (trigger contacts, solid bodies).
#include <cstdint>

namespace fh {

// floor(v * inverseCell), the cell holding coordinate `v`, without a library call.
inline std::int32_t GridCell(float v, float inverseCell) {
  const float x = v * inverseCell;
  const auto i = static_cast<std::int32_t>(x);
  return i - (x < static_cast<float>(i) ? 1 : 0);
}

// One key per cell (x, z), ordered by x then by z's bits.
inline std::uint64_t GridCellKey(std::int32_t x, std::int32_t z) {
  return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(z);
}

}  // namespace fh
