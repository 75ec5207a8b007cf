#pragma once
// A touch stick whose published values pass through a response curve: each value v becomes
// s x curve(v x s) with s = 1 for v >= 0 and -1 otherwise, so the curve over 0..1 shapes both
// directions alike. The default curve is the identity.
#include "hunt/SensitivityCurve.h"
#include "hunt/SimpleJoystick.h"

namespace fh {

class SensitiveJoystick : public SimpleJoystick {
  FH_BEHAVIOUR(SensitiveJoystick)
 public:
  static void Describe(ClassInfo<SensitiveJoystick>& c);

  fh::SensitivityCurve SensitivityCurve;

  void PointerDrag(const PointerEvent& e) override;
};

}  // namespace fh
