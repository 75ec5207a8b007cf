#include "hunt/SensitiveJoystick.h"

namespace fh {
namespace {
// The curve applied to the axis value's size, its sign kept.
float Curved(const SensitivityCurve& curve, float v) {
  const float s = v >= 0.0f ? 1.0f : -1.0f;
  return s * curve.Evaluate(v * s);
}
}  // namespace

void SensitiveJoystick::Describe(ClassInfo<SensitiveJoystick>& c) {
  DescribeStick(c);
  FH_FIELDS(c, SensitiveJoystick, SensitivityCurve);
}

void SensitiveJoystick::PointerDrag(const PointerEvent& e) {
  SimpleJoystick::PointerDrag(e);
  HorizintalAxis->Update(Curved(SensitivityCurve, HorizintalAxis->Value));
  VerticalAxis->Update(Curved(SensitivityCurve, VerticalAxis->Value));
}

}  // namespace fh
