#include "hunt/AgainActiveScript.h"

#include "platform/GameObject.h"
#include "platform/Random.h"

namespace fh {

void AgainActiveScript::Describe(ClassInfo<AgainActiveScript>& c) {
  FH_HANDLERS(c, AgainActiveScript, Active);
  FH_FIELDS(c, AgainActiveScript, isActive);
}

void AgainActiveScript::Activated() {
  Invoke(&AgainActiveScript::Active, static_cast<float>(Rng().Range(kMinDelay, kMaxDelayExclusive)));
}

void AgainActiveScript::Active() {
  // Child() logs a missing child 0 (a scene mistake); the behaviour is spent either way.
  if (GameObject* child = Object().Child(0)) child->SetActive(true);
  SetEnabled(false);
}

}  // namespace fh
