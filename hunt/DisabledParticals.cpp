#include "hunt/DisabledParticals.h"

#include "platform/GameObject.h"

namespace fh {

void DisabledParticals::Describe(ClassInfo<DisabledParticals>& c) {
  c.Handler("DisabledPartical", &DisabledParticals::DisabledPartical);
}

void DisabledParticals::Activated() { Invoke("DisabledPartical", kLifetime); }

void DisabledParticals::DisabledPartical() { Object().SetActive(false); }

}  // namespace fh
