#pragma once
// A camera rig that orbits a target (the hunt's wolf) and follows it after all ticks: it sits
// `distance` away from the target's look point, turned `xAxisValue` degrees about world up
// (0 looks along +Z, from behind a target facing +Z) and raised by `yAngle` degrees of pitch,
// and it looks at the look point. The game sets the horizontal axis value (the hunt sets it to
// the wolf's yaw at the start); `horizontalSpeed` lets a named input axis turn it while playing.
//
// The look point is the target's world position raised by `targetHeight`. Without a target the
// rig stays where it is.
#include <string>

#include "platform/Behaviour.h"

namespace fh {

class OrbitCamera : public Behaviour {
  FH_BEHAVIOUR(OrbitCamera)
 public:
  static void Describe(ClassInfo<OrbitCamera>& c);

  GameObject* target = nullptr;   // scene; followed in LateTick
  float xAxisValue = 0.0f;        // horizontal angle about world up, degrees, kept in [0, 360)
  float yAngle = 20.0f;           // vertical angle above the target, degrees, -89..89
  float distance = 6.0f;          // world units from the look point
  float targetHeight = 1.0f;      // world units above the target's position
  // Degrees per second at full input of the named axis ("" or speed 0: no input turning).
  std::string horizontalAxisName;
  float horizontalSpeed = 0.0f;

  // Sets the horizontal axis value in degrees (folded into [0, 360)).
  void SetHorizontalAxis(float degrees);
  float HorizontalAxis() const { return xAxisValue; }
  // Places the rig for the current values at once (also done every LateTick).
  void Follow();

 protected:
  void LateTick() override;
};

}  // namespace fh
