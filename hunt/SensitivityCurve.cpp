/*
 * Keeps keys in time order and blends between the two around the requested time, using their
 * values and slopes. No keys at all gives 0.
 */
#include "hunt/SensitivityCurve.h"

#include <algorithm>

namespace fh {

SensitivityCurve::SensitivityCurve() : keys_{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}} {}

SensitivityCurve::SensitivityCurve(std::vector<CurveKey> keys) { SetKeys(std::move(keys)); }

void SensitivityCurve::SetKeys(std::vector<CurveKey> keys) {
  // Evaluate searches by halves and needs this order; the stable sort keeps keys of equal time as
  // they were given.
  std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

float SensitivityCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The returns above leave t strictly inside the range, so a later key exists and so does the one
  // before it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
  const CurveKey& b = *next;
  const CurveKey& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  // On the default curve, t = 0.5 gives 0 + 0.125 + 0.5 - 0.125 = 0.5.
  const float s = (t - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Slopes are per unit of time; over the segment they scale with its span.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace fh
