#pragma once
// A free-flying camera steered by the device's named input axes: "Mouse X"/"Mouse Y" turn it
// (yaw about world up, then pitch in the yawed frame), "Vertical"/"Horizontal" fly it along its
// forward and right axes.
#include "platform/Behaviour.h"

namespace fh {

class CameraMove : public Behaviour {
  FH_BEHAVIOUR(CameraMove)
 public:
  static void Describe(ClassInfo<CameraMove>& c);

  float rSpeed = 3.0f;   // degrees per unit of axis input
  float mSpeed = 20.0f;  // units per second at full axis input
  float X = 0.0f;        // accumulated yaw, degrees
  float Y = 0.0f;        // accumulated pitch, degrees

 protected:
  void Tick() override;
};

}  // namespace fh
