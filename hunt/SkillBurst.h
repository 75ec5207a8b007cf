#pragma once
// The skill's effect: a trigger collider tagged "SkillCollider" around the wolf, switched on for
// a moment by Release (bound on the skill button beside EnabledSkillAgainScript::DisabledBtn).
// Every animal it touches while on dies at once (EnemyScript). The collider is the first
// Collider of this object, kept switched off outside a burst.
#include "platform/Behaviour.h"

namespace fh {

class SkillBurst : public Behaviour {
  FH_BEHAVIOUR(SkillBurst)
 public:
  static constexpr float kDefaultDuration = 0.3f;
  static void Describe(ClassInfo<SkillBurst>& c);

  float Duration = kDefaultDuration;  // game seconds the collider stays on
  int BurstCount = 0;                 // bursts released this scene

  // Switches the collider on; a burst already on runs on for a fresh Duration.
  void Release();
  void EndBurst();

 protected:
  void Created() override;
};

}  // namespace fh
