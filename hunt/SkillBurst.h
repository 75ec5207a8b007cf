#pragma once
// The skill's effect: a trigger collider tagged "SkillCollider" around the wolf, switched on for
// a moment by Release (bound on the skill button beside EnabledSkillAgainScript::DisabledBtn).
// Every animal it touches while on dies at once (EnemyScript). The collider is the first
// Collider of this object, kept switched off outside a burst. `Effect` (optional, hidden by the
// scene) is what the player sees of it: shown with the collider, it swells from a third of its
// size to the whole over the burst, and goes with it.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace fh {

class GameObject;

class SkillBurst : public Behaviour {
  FH_BEHAVIOUR(SkillBurst)
 public:
  static constexpr float kDefaultDuration = 0.3f;
  static void Describe(ClassInfo<SkillBurst>& c);

  float Duration = kDefaultDuration;  // game seconds the collider stays on
  int BurstCount = 0;                 // bursts released this scene
  GameObject* Effect = nullptr;       // scene, optional; the burst's look round the wolf

  // Switches the collider on; a burst already on runs on for a fresh Duration.
  void Release();
  void EndBurst();

 protected:
  void Created() override;
  void Tick() override;

 private:
  float age_ = -1.0f;     // game seconds since the burst was released; below 0 outside one
  Vec3 effectSize_{1.0f}; // the effect's own scale, taken as a burst starts
};

}  // namespace fh
