#pragma once
// A camera rig that orbits a target (the hunt's wolf) and follows it after all ticks: it sits
// `distance` away from the target's look point, turned `xAxisValue` degrees about world up
// (0 looks along +Z, from behind a target facing +Z) and raised by `yAngle` degrees of pitch,
// and it looks at the look point. The game sets the horizontal axis value (the hunt sets it to
// the wolf's yaw at the start); `horizontalSpeed` lets a named input axis turn it while playing.
//
// The look point is the target's world position raised by `targetHeight` and moved `lookAhead`
// along the rig's heading on the ground, so the target sits low in the frame with what lies
// ahead of it in view. Without a target the rig stays where it is.
//
// Follow camera, when `followRate` > 0: while the target walks away from the camera (its
// heading within 90 degrees of the rig's), the rig eases round behind it, the faster the more
// straight ahead it walks, so a walk across the view or toward the camera never spins the view;
// a turn through the named axis holds the easing for `manualHold` seconds.
//
// Turn-round, when `turnRoundRate` > 0: a target that walks at more than `turnRoundFrom` degrees
// off the rig's heading (it turned round to walk toward the camera) has the rig swing round
// behind it at `turnRoundRate`, until it is within a few degrees of straight behind, the target
// stops, or the named axis turns the view; at 4/s the swing is done in about a second.
//
// Spring arm, when `avoidObstacles` is on: the arm from the target (raised by `targetHeight`) to
// the rig's place is shortened at once to stop `obstacleMargin` short of the first obstacle of
// the scene's SolidBodies (trees, rocks), and grows back at `armReturnRate`; the rig also stays
// `groundClearance` above the ground the scene's Navigation knows.
#include <string>

#include "platform/Math.h"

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
  float lookAhead = 0.0f;         // world units ahead of the target, along the heading
  float followRate = 0.0f;        // 1/s: how fast the rig eases behind a walking target; 0: never
  float manualHold = 2.0f;        // seconds without easing after a turn through the axis
  float turnRoundFrom = 120.0f;   // degrees off the heading from which a walking target is swung behind
  float turnRoundRate = 0.0f;     // 1/s: how fast the rig swings behind a target that turned round; 0: never
  bool avoidObstacles = true;
  float obstacleMargin = 0.35f;   // world units kept clear of obstacles
  float groundClearance = 0.5f;   // world units kept above the ground
  float armReturnRate = 3.0f;     // 1/s: how fast a shortened arm grows back
  // Degrees per second at full input of the named axis ("" or speed 0: no input turning).
  std::string horizontalAxisName;
  float horizontalSpeed = 0.0f;
  // The same for the pitch (`yAngle`), which the axis keeps within minPitch..maxPitch.
  std::string verticalAxisName;
  float verticalSpeed = 0.0f;
  float minPitch = 5.0f;
  float maxPitch = 60.0f;

  // Sets the horizontal axis value in degrees (folded into [0, 360)).
  void SetHorizontalAxis(float degrees);
  float HorizontalAxis() const { return xAxisValue; }
  // Places the rig for the current values at once (also done every LateTick).
  void Follow();
  // The arm's length after the spring arm (distance when nothing is in the way).
  float ArmLength() const { return arm_ < 0.0f ? distance : arm_; }

 protected:
  void LateTick() override;

 private:
  void EaseBehind(float dt);
  Vec3 lastTarget_{0.0f};
  bool hasLast_ = false;
  bool turningRound_ = false;
  float sinceManual_ = 1.0e9f;
  float arm_ = -1.0f;  // < 0: not yet placed
  float dt_ = 0.0f;    // the frame time Follow eases the arm by (0: at once)
};

}  // namespace fh
