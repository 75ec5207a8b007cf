#pragma once
// What a bite looks and sounds like on the animal it lands on: the animal's body flashes light
// for a moment, it is knocked back a little from the wolf, the hunt controller's HitSound plays,
// and on the bite that kills it the rewards it paid float up on the HUD (a copy of the
// controller's RewardText template: "+50 XP  +50 Cash  +2 Diamonds", each part only when it
// applies). It sits on the animal beside its EnemyScript and tells a bite that landed from one
// that did not by the animal's health, which only the EnemyScript changes.
#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Math.h"

namespace fh {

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

  void TriggerEntered(Collider& other) override;

 protected:
  void Activated() override;
  void Tick() override;

 private:
  void Flash();
  void Reward();

  EnemyScript* animal_ = nullptr;
  GameplayHandlerScript* hunt_ = nullptr;
  MeshVisual* body_ = nullptr;
  Color bodyColor_{};
  float health_ = 0.0f;
  float flashLeft_ = 0.0f;
  float pushLeft_ = 0.0f;
  Vec3 pushDirection_{0.0f};
};

}  // namespace fh
