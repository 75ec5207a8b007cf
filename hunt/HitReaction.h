#pragma once
// What a bite looks and sounds like on the animal it lands on: the animal's body flashes light
// for a moment, it is knocked back a little from the wolf and staggers (its Animator's "Hit"
// flag, for `StaggerSeconds`), a tuft of fur (`Tuft`) bursts where the bite lands, the hunt
// controller's HitSound plays,
// and on the bite that kills it the rewards it paid float up on the HUD (a copy of the
// controller's RewardText template: "+50 XP  +50 Cash  +2 Diamonds", each part only when it
// applies). It sits on the animal beside its EnemyScript and tells a bite that landed from one
// that did not by the animal's health, which only the EnemyScript changes.
#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Math.h"

namespace fh {

class Animator;
class EnemyScript;
class GameplayHandlerScript;
class MeshVisual;

class HitReaction : public Behaviour {
  FH_BEHAVIOUR(HitReaction)
 public:
  static void Describe(ClassInfo<HitReaction>& c);

  float FlashSeconds = 0.12f;
  Color FlashColor = Color::Rgb(255, 240, 220);
  float Knockback = 0.5f;          // world units, over KnockbackSeconds
  float KnockbackSeconds = 0.15f;
  float StaggerSeconds = 0.4f;     // the flinch's clip plays this long
  GameObject* Tuft = nullptr;      // scene, optional: a hidden child, shown where a bite lands
  float TuftSeconds = 0.25f;       // it grows from nothing to its full size, then is hidden

  void TriggerEntered(Collider& other) override;

 protected:
  void Activated() override;
  void Tick() override;

 private:
  void Flash();
  void Stagger();
  void BurstTuft();
  void Reward();

  EnemyScript* animal_ = nullptr;
  GameplayHandlerScript* hunt_ = nullptr;
  MeshVisual* body_ = nullptr;
  Color bodyColor_{};
  float health_ = 0.0f;
  float flashLeft_ = 0.0f;
  float pushLeft_ = 0.0f;
  float staggerLeft_ = 0.0f;
  float tuftLeft_ = 0.0f;
  Animator* animator_ = nullptr;
  int hitFlag_ = -1;
  Vec3 pushDirection_{0.0f};
};

}  // namespace fh
