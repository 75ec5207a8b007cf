#pragma once
// Moves its object toward Target at one unit per second while the target is 3 or more units
// away; waits while it is closer. Re-evaluated every frame.
#include "platform/Behaviour.h"

namespace fh {

class FollowScript : public Behaviour {
  FH_BEHAVIOUR(FollowScript)
 public:
  static void Describe(ClassInfo<FollowScript>& c);

  GameObject* Target = nullptr;  // scene
  bool isDis = false;            // following
  float Dis = 0.0f;              // distance to Target after this frame's step

 protected:
  void FirstRun() override;
  void Tick() override;
};

}  // namespace fh
