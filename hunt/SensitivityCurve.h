#pragma once
// A response curve: keys of (time, value, in slope, out slope), evaluated between neighbouring
// keys as a cubic Hermite curve (the segment from key a to key b uses a's out slope and b's in
// slope). Before the first key it holds the first value, after the last key the last value.
// Keys are kept sorted by time. The default curve, keys (0, 0) and (1, 1) with slopes 1, is
// the identity on 0..1.
#include <vector>

namespace fh {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class SensitivityCurve {
 public:
  SensitivityCurve();  // the identity
  explicit SensitivityCurve(std::vector<CurveKey> keys);

  float Evaluate(float time) const;
  void SetKeys(std::vector<CurveKey> keys);

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace fh
