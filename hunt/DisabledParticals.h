#pragma once
// An effect that switches itself off: each time its object becomes active, the object is hidden
// again 2 s of game time later (a burst of particles, a flash).
#include "platform/Behaviour.h"

namespace fh {

class DisabledParticals : public Behaviour {
  FH_BEHAVIOUR(DisabledParticals)
 public:
  static constexpr float kLifetime = 2.0f;  // game seconds from activation to hiding
  static void Describe(ClassInfo<DisabledParticals>& c);

  void DisabledPartical();

 protected:
  void Activated() override;
};

}  // namespace fh
