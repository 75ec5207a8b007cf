#pragma once
// Outlines in window pictures: which pixels of a shot differ from the same view drawn empty, and
// how two such masks compare. For the window tests that tell drawn things apart.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "desktop/Screenshot.h"

namespace fh::test {

// The pixels of `shot` whose colour is off `empty`'s by more than 40 (summed over red, green and
// blue): what was drawn into the empty view. Both pictures are of one size.
inline std::vector<bool> Outline(const PixelImage& shot, const PixelImage& empty) {
  std::vector<bool> mask(static_cast<std::size_t>(shot.width * shot.height));
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(shot.At(x, y, c) - empty.At(x, y, c));
      mask[static_cast<std::size_t>(y * shot.width + x)] = d > 40;
    }
  return mask;
}

inline std::size_t Count(const std::vector<bool>& m) { return static_cast<std::size_t>(std::count(m.begin(), m.end(), true)); }

// How many pixels one mask has and the other has not.
inline std::size_t Differ(const std::vector<bool>& a, const std::vector<bool>& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

}  // namespace fh::test
