#include "desktop/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace fh {

RenderScale::RenderScale(float budgetMs, float fixed)
    : budgetMs_(budgetMs > 0.0f ? budgetMs : 1000.0f / 30.0f),
      fixed_(fixed > 0.0f),
      scale_(fixed > 0.0f ? std::clamp(fixed, 0.25f, kMaxScale) : kMaxScale) {}

void RenderScale::Frame(float ms) {
  if (fixed_ || !(ms >= 0.0f)) return;
  recent_[static_cast<std::size_t>(count_++)] = ms;
  if (count_ < kWindow) return;
  count_ = 0;
  std::array<float, kWindow> sorted = recent_;
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  const float median = sorted[kWindow / 2];
  if (median > budgetMs_ * 1.05f) {
    // The pass costs about its pixel count: the share that would fit, but at most 0.2 at once,
    // so one stall does not blur the picture.
    const float fit = scale_ * std::sqrt(budgetMs_ / median);
    scale_ = std::max({kMinScale, fit, scale_ - 0.2f});
  } else if (median < budgetMs_ * 0.7f) {
    scale_ = std::min(kMaxScale, scale_ + 0.05f);
  }
}

}  // namespace fh
