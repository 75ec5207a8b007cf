#pragma once
// The level of each channel of a stretch of interleaved 16-bit stereo (left first): its RMS.
#include <cmath>
#include <cstdint>
#include <vector>

namespace fh::test {

struct StereoLevels {
  double left = 0.0, right = 0.0;
};

inline StereoLevels Rms(const std::vector<std::int16_t>& interleaved) {
  double l = 0.0, r = 0.0;
  for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2) {
    l += static_cast<double>(interleaved[i]) * interleaved[i];
    r += static_cast<double>(interleaved[i + 1]) * interleaved[i + 1];
  }
  const auto frames = static_cast<double>(interleaved.size() / 2);
  if (frames == 0.0) return {};
  return {std::sqrt(l / frames), std::sqrt(r / frames)};
}

}  // namespace fh::test
