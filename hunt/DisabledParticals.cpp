/*
 * Activation schedules the handler that deactivates the object, so each new showing starts a
 * countdown of its own.
 */
#include "hunt/DisabledParticals.h"

#include "platform/GameObject.h"

namespace fh {

void DisabledParticals::Describe(ClassInfo<DisabledParticals>& c) {
  FH_HANDLERS(c, DisabledParticals, DisabledPartical);
}

void DisabledParticals::Activated() { Invoke(&DisabledParticals::DisabledPartical, kLifetime); }

void DisabledParticals::DisabledPartical() { Object().SetActive(false); }

}  // namespace fh
