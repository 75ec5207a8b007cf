#pragma once
// Asks every frame whether the W key went down and ignores the answer: it has no effect.
#include "platform/Behaviour.h"

namespace fh {

class CheethaScript : public Behaviour {
  FH_BEHAVIOUR(CheethaScript)
 public:
  static void Describe(ClassInfo<CheethaScript>&) {}

 protected:
  void Tick() override;
};

}  // namespace fh
