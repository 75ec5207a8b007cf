#pragma once
// A short shake of the camera it sits on: Shake() jolts the object's position for `Seconds`,
// dying away, on top of wherever the camera rig put it this frame (so it must come after the
// rig on the object). The jolt follows game time, not the game's random numbers, so a replay
// of a hunt stays the same.
#include "platform/Behaviour.h"

namespace fh {

class ScreenShake : public Behaviour {
  FH_BEHAVIOUR(ScreenShake)
 public:
  static void Describe(ClassInfo<ScreenShake>& c);

  float Seconds = 0.25f;
  float Amplitude = 0.12f;  // world units at the start of the shake

  void Shake();
  bool IsShaking() const { return left_ > 0.0f; }

 protected:
  void LateTick() override;

 private:
  float left_ = 0.0f;
};

}  // namespace fh
