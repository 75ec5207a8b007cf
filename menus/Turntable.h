#pragma once
// Turns its object slowly about its up axis, as a display stand does: the wolf shop's stand, on
// which the wolf shown (the one the shop picked, in its coat) turns so the player sees it round.
#include "platform/Behaviour.h"

namespace fh {

class Turntable : public Behaviour {
  FH_BEHAVIOUR(Turntable)
 public:
  static void Describe(ClassInfo<Turntable>& c);

  float DegreesPerSecond = 20.0f;  // a turn in 18 game seconds; negative turns the other way
  float Angle = 0.0f;              // the stand's turn about its up axis now, degrees in [0, 360)

 protected:
  void Created() override;
  void Tick() override;
};

}  // namespace fh
