#pragma once
// Checks the cloud SDK's dependencies when it first runs and sets the SDK up when they are all
// there. The game neither waits for the check nor depends on it. The check's continuation runs
// on the SDK's worker thread and touches only the SDK and the debug log.
#include "platform/Behaviour.h"

namespace fh {

class AdManager : public Behaviour {
  FH_BEHAVIOUR(AdManager)
 protected:
  void FirstRun() override;
};

}  // namespace fh
