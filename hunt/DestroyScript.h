#pragma once
// A short-lived object: destroyed 1 s of game time after its behaviour first runs.
#include "platform/Behaviour.h"

namespace fh {

class DestroyScript : public Behaviour {
  FH_BEHAVIOUR(DestroyScript)
 public:
  static constexpr float kLifetime = 1.0f;  // game seconds

 protected:
  void FirstRun() override;
};

}  // namespace fh
