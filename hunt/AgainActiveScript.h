#pragma once
// Shows child 0 of its object once, a random 15 to 19 whole seconds of game time after the
// object becomes active, then switches itself off: it is armed until `Active` runs, then spent
// (a spent behaviour ignores later activations until something switches it on again).
#include "platform/Behaviour.h"

namespace fh {

class AgainActiveScript : public Behaviour {
  FH_BEHAVIOUR(AgainActiveScript)
 public:
  // The delay is drawn from [kMinDelay, kMaxDelayExclusive): 15, 16, 17, 18 or 19 s.
  static constexpr int kMinDelay = 15;
  static constexpr int kMaxDelayExclusive = 20;
  static void Describe(ClassInfo<AgainActiveScript>& c);

  bool isActive = false;  // scene; nothing reads it

  void Active();

 protected:
  void Activated() override;
};

}  // namespace fh
