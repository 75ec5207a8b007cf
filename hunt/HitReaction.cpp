/*
 * Gives a bite its sight and sound without dealing any damage itself. A contact counts as a bite
 * when the animal's health is lower than the value remembered from the contact before, and that
 * drop starts the effects. The lasting ones are separate countdowns that Tick works off, so they
 * overlap freely and a new bite restarts them. Activated has to come first, because it finds the
 * components and records the starting health and body colour.
 */
#include "hunt/HitReaction.h"

#include <algorithm>
#include <string>

#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "platform/SceneRefs.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshVisual.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "platform/TextFormat.h"

namespace fh {

void HitReaction::Describe(ClassInfo<HitReaction>& c) {
  FH_FIELDS(c, HitReaction, FlashSeconds, Knockback, KnockbackSeconds, StaggerSeconds, Tuft, TuftSeconds);
}

void HitReaction::Activated() {
  animal_ = Object().GetComponent<EnemyScript>();
  hunt_ = FindObjectOfType<GameplayHandlerScript>();
  const int bodyChild = EnemyScript::ChildrenOf(&Object()).body;
  if (GameObject* body = Object().ChildCount() > bodyChild ? Object().Child(bodyChild) : nullptr) {
    body_ = body->GetComponent<MeshVisual>();
    if (body_) bodyColor_ = body_->color;
  }
  health_ = animal_ ? animal_->health : 0.0f;
  flashLeft_ = pushLeft_ = staggerLeft_ = tuftLeft_ = 0.0f;
  animator_ = Object().GetComponent<Animator>();
  hitFlag_ = animator_ ? animator_->FlagId("Hit") : -1;
  // The countdowns were just zeroed, so Tick would no longer clear a flag left on by an
  // interrupted stagger.
  if (animator_) animator_->SetBool(hitFlag_, false);
  if (Tuft) Tuft->SetActive(false);
}

void HitReaction::TriggerEntered(Collider& other) {
  if (!animal_ || !other.Object().CompareTag("Player")) return;
  const float before = health_;
  // Stored before the test, so a rise in health also becomes the value the next contact is
  // compared with.
  health_ = animal_->health;
  if (health_ >= before) return;  // no bite landed (a dead animal, a skill's own contact)
  Flash();
  if (hunt_ && hunt_->HitSound) hunt_->HitSound->Play();
  if (hunt_ && hunt_->Player) {
    const Vec3 away = Object().Position() - hunt_->Player->Position();
    const Vec2 flat{away.x, away.z};
    // Normalizing a zero vector gives no usable direction. When wolf and animal stand on the same
    // spot there is no new push, and pushDirection_ keeps its last value.
    if (glm::length(flat) > 1e-4f) {
      const Vec2 n = glm::normalize(flat);
      pushDirection_ = Vec3{n.x, 0.0f, n.y};
      pushLeft_ = Knockback;
    }
  }
  // Comes after the push is set, since the tuft is placed from pushDirection_.
  BurstTuft();
  if (animal_->IsDead()) {
    Reward();
  } else {
    Stagger();
  }
}

void HitReaction::Stagger() {
  if (!animator_ || hitFlag_ < 0) return;
  animator_->SetBool(hitFlag_, true);
  staggerLeft_ = StaggerSeconds;
}

void HitReaction::BurstTuft() {
  if (!Tuft) return;
  // On the animal's flank that faces the wolf, just over its back, so it shows over the wolf's
  // head from the camera behind the wolf.
  const Vec3 size = body_ ? body_->size : Vec3{0.5f};
  // With a body size of (1, 1.2, 2) the tuft sits 0.5 towards the wolf and 1.4 above the animal's
  // position.
  const Vec3 toWolf = -pushDirection_;
  Tuft->SetPosition(Object().Position() + toWolf * (0.5f * std::min(size.x, size.z)) + Vec3{0.0f, size.y + 0.2f, 0.0f});
  Tuft->SetLocalScale(Vec3{0.05f});
  Tuft->SetActive(true);
  tuftLeft_ = TuftSeconds;
}

void HitReaction::Flash() {
  if (!body_) return;
  body_->color = FlashColor;
  flashLeft_ = FlashSeconds;
}

void HitReaction::Reward() {
  if (!hunt_ || !hunt_->RewardText) return;
  // A gain dropped at a level-up (experience back at 0) is no gain.
  std::string line;
  if (hunt_->Experience > 0.0f) line += "+" + FormatFloat(EnemyScript::kKillExperience) + " XP";
  line += (line.empty() ? "" : "   ") + std::string("+") + FormatInt(EnemyScript::kKillCash) + " Cash";
  line += "   +" + FormatInt(EnemyScript::kKillDiamonds) + " Diamonds";
  GameObject& original = hunt_->RewardText->Object();
  GameObject* copy = GetEngine().Copy(original, original.Parent());
  // The text goes in while the copy is still hidden like its template; the template itself is
  // never changed.
  if (Text* t = copy ? copy->GetComponent<Text>() : nullptr) t->SetText(line);
  if (copy) copy->SetActive(true);
}

void HitReaction::Tick() {
  const float dt = DeltaTime();
  if (flashLeft_ > 0.0f) {
    flashLeft_ -= dt;
    if (flashLeft_ <= 0.0f && body_) body_->color = bodyColor_;
  }
  if (pushLeft_ > 0.0f && KnockbackSeconds > 0.0f) {
    // Capping the step at what is left makes the pushes add up to Knockback at any frame rate.
    // With the defaults, a 0.03 s frame moves the animal 0.1 units.
    const float step = std::min(pushLeft_, Knockback / KnockbackSeconds * dt);
    pushLeft_ -= step;
    Object().SetPosition(Object().Position() + pushDirection_ * step);
  }
  if (staggerLeft_ > 0.0f) {
    staggerLeft_ -= dt;
    if (staggerLeft_ <= 0.0f && animator_) animator_->SetBool(hitFlag_, false);
  }
  if (tuftLeft_ > 0.0f && Tuft) {
    tuftLeft_ -= dt;
    if (tuftLeft_ <= 0.0f) {
      Tuft->SetActive(false);
    } else {
      // The scale runs from 0.05 to 1 as the time runs out: 0.125 s left of 0.25 s gives 0.525.
      Tuft->SetLocalScale(Vec3{0.05f + 0.95f * (1.0f - tuftLeft_ / TuftSeconds)});
    }
  }
}

}  // namespace fh
