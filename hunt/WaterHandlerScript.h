#pragma once
// The water tick: every frame, after all per-frame ticks, raises the class-level `Water` event.
// Subscribers are member functions bound to their object, called once per raise in
// subscription order: Water.Add<&MyWater::Step>(this) / Water.Remove<&MyWater::Step>(this).
// With no subscriber the raise does nothing.
#include "platform/Behaviour.h"
#include "platform/StaticEvent.h"

namespace fh {

class WaterHandlerScript : public Behaviour {
  FH_BEHAVIOUR(WaterHandlerScript)
 public:
  // A subscriber: no argument, no result.
  using WaterOffset = StaticEvent<>::Subscriber;
  static inline StaticEvent<> Water;

 protected:
  void LateTick() override;
};

}  // namespace fh
