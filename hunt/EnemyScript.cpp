/*
 * Takes one animal from set-up through movement and hits to its death. Activated gathers the scene
 * parts and subscribes last, so subscribed_ stands for "fully set up" and gates both the movement
 * step and the contacts. Each step measures the distance to the wolf, then either stands the
 * animal still or decides its heading, facing and flags. Contacts pass through TriggerEntered to
 * damagecall, which lowers the health and reads death off the health bar's fill; Die then pays
 * through the controller and schedules EnemyFalse.
 */
#include "hunt/EnemyScript.h"

#include <cmath>
#include <string_view>

#include "hunt/AnimalController.h"
#include "hunt/GameplayHandlerScript.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/MeshVisual.h"
#include "platform/MinimapMarker.h"
#include "platform/NavAgent.h"
#include "platform/ProgressStore.h"
#include "platform/Random.h"
#include "platform/SoundSource.h"
#include "progress/SaturatingAdd.h"
#include "kinds/StoreKeys.h"
#include "progress/HitPulse.h"
#include "progress/Tags.h"

namespace fh {
namespace {

// SaturatingAdd holds a full counter at its limit instead of letting the int overflow.
void RaiseCounter(ProgressStore& store, const keys::Key<int>& key) {
  store.Set(key, SaturatingAdd(store.Get(key), 1, key));
}

}  // namespace

int EnemyScript::HealthBarChild(AnimalType type) { return AnimalKindOf(type).children.healthBar; }

const AnimalChildren& EnemyScript::ChildrenOf(const GameObject* animal) {
  const auto* script = animal ? animal->GetComponent<EnemyScript>() : nullptr;
  return script ? AnimalKindOf(script->AnimalTyp).children : kAnimalChildren;
}

void EnemyScript::Describe(ClassInfo<EnemyScript>& c) {
  FH_HANDLERS(c, EnemyScript, UpdateMovement, damagecall, WindUp, Damage, HidePoints, EnemyFalse);
  FH_FIELDS(c, EnemyScript, AnimalTyp, Handler, Player, HealthBar, health, Defense, AttackPower, islook,
      issound, currentLevel, currentMode, PointsObject, Points, currentPoint, DisPoint, WindUpSound);
}

// ---- Activation -----------------------------------------------------------------------------

void EnemyScript::Activated() {
  // All of this runs again at each activation, so what an earlier life left behind is reset first,
  // even if the set-up then fails.
  currentMode = Store().Get(keys::kSelectedMode);
  currentLevel = Store().Get(keys::kCurrentLevel);
  islook = false;
  issound = false;
  dead_ = false;
  // Checked before the kind is used, since the health bar's place and the row read below both
  // depend on it.
  const int kind = static_cast<int>(AnimalTyp);
  if (kind < 0 || kind >= kAnimalTypeCount) {
    Log("Animal '" + Object().Path() + "' has kind " + std::to_string(kind) + ", which is no animal; it is set up as a rabbit");
    AnimalTyp = AnimalType::Rabbit;
  }
  // After a failure subscribed_ is still false, so UpdateMovement and TriggerEntered do nothing
  // for this animal.
  if (!FindSceneParts()) return;
  currentPoint = Rng().Range(0, static_cast<int>(Points.size()));

  const AnimalKind& k = AnimalKindOf(AnimalTyp);
  Object().SetTag(k.tag);
  health = kFullHealth;
  Defense = k.defense;
  AttackPower = kAttackPower;

  agent_ = Object().GetComponent<NavAgent>();
  animator_ = Object().GetComponent<Animator>();
  collider_ = Object().GetComponent<BoxCollider>();
  marker_ = Object().GetComponent<MinimapMarker>();
  wolf_ = Player->GetComponent<AnimalController>();
  // So far in the past that the cool-down cannot hold back the first body touch.
  lastBodyHit_ = -1.0e9;
  if (animator_) {
    moving_ = animator_->FlagId("Moving");
    fighting_ = animator_->FlagId("Fighting");
    deadFlag_ = animator_->FlagId("Dead");
    attack_ = animator_->FlagId("Attack");
  }
  SetFlag(moving_, false);
  SetFlag(deadFlag_, false);
  SetFlag(fighting_, false);
  HealthBar->SetFillAmount(1.0f);
  if (collider_) collider_->SetEnabled(true);
  HidePoints();
  // Subscribed only now, because a step uses Handler, Player, HealthBar and Points without
  // checking them.
  GetEngine().System<AnimalSystem>().Subscribe(*this);
  subscribed_ = true;
}

// Stops at the first part missing. Parts found before that keep their values, so a set Handler
// does not mean that the set-up succeeded; subscribed_ does.
bool EnemyScript::FindSceneParts() {
  // Built only for a log line: most activations find everything.
  auto where = [this] { return "Animal '" + Object().Path() + "'"; };
  Handler = FindObjectOfType<GameplayHandlerScript>();
  if (!Handler) {
    Log(where() + " found no hunt controller in the scene; it stays idle");
    return false;
  }
  Player = Handler->Player;
  if (!Player) {
    Log(where() + ": the hunt controller has no Player; it stays idle");
    return false;
  }
  // Walks from holder to back to fill by child index, comparing each index with the child count
  // before using it.
  const int c = HealthBarChild(AnimalTyp);
  GameObject* barHolder = Object().ChildCount() > c ? Object().Child(c) : nullptr;
  GameObject* barBack = barHolder && barHolder->ChildCount() > kBarBackChild ? barHolder->Child(kBarBackChild) : nullptr;
  GameObject* barFill = barBack && barBack->ChildCount() > kBarFillChild ? barBack->Child(kBarFillChild) : nullptr;
  HealthBar = barFill ? barFill->GetComponent<Image>() : nullptr;
  if (!HealthBar) {
    Log(where() + " has no health bar on child " + std::to_string(kBarFillChild) + " of child " + std::to_string(kBarBackChild) +
        " of child " + std::to_string(c) + "; it stays idle");
    return false;
  }
  GameObject* parent = Object().Parent();
  PointsObject = parent && parent->ChildCount() > kGroupWaypointsChild ? parent->Child(kGroupWaypointsChild) : nullptr;
  Points.clear();
  if (PointsObject) Points = PointsObject->Children();
  if (Points.empty()) {
    Log(where() + " has no waypoints (child " + std::to_string(kGroupWaypointsChild) +
        " of its parent with at least one child); it stays idle");
    return false;
  }
  return true;
}

// Only the meshes are switched off; the waypoint objects stay, since the steps read their
// positions.
void EnemyScript::HidePoints() {
  for (GameObject* p : Points)
    if (p)
      if (auto* mesh = p->GetComponent<MeshVisual>()) mesh->SetEnabled(false);
}

void EnemyScript::Deactivated() {
  if (!subscribed_) return;
  GetEngine().System<AnimalSystem>().Unsubscribe(*this);
  subscribed_ = false;
}

// ---- The tick -------------------------------------------------------------------------------

void EnemyScript::UpdateMovement() {
  if (subscribed_) MoveStep();
}

void EnemyScript::MoveStep() {
  if (!Handler->isGameStart) return;
  float d = 0.0f;
  const Vec3 wolf = Player->Position();
  const Vec3 here = ObjectPosition();
  if (WithinSight(wolf, here, d)) {
    // Reported up front because UpdateInSight writes to the animator and the agent directly, not
    // through SetFlag and SetDestination, which report for themselves.
    if (herd_.system) herd_.system->Stirred(*this);
    UpdateInSight(d, here, wolf);
  } else {
    StandOutOfSight();
  }
}

void EnemyScript::StandOutOfSight() {
  islook = false;
  SetFlag(moving_, false);
  SetFlag(fighting_, false);
  SetDestination(ObjectPosition());
  // Must come last: SetFlag and SetDestination above each report Stirred, which would otherwise
  // follow the Stood.
  if (herd_.system) herd_.system->Stood(*this);
}

// Works in two stages, the second overriding the first. A bear 1.5 from the wolf is first sent at
// it with Moving set, then held in place with Fighting set; the agent is given only the final
// destination.
void EnemyScript::UpdateInSight(float d, const Vec3& here, const Vec3& wolf) {
  GameObject& self = Object();
  const AnimalKind& k = AnimalKindOf(AnimalTyp);
  const bool chases = k.fights == Fights::Chases;
  // A tick may set the destination and the facing more than once; each setting replaces the
  // last, so only the final ones are handed to the agent and the transform.
  Vec3 destination = here;
  bool steer = false;
  Vec3 face{0.0f};
  bool turn = false;
  auto headFor = [&](const Vec3& p) { destination = p, steer = true; };
  auto faceTo = [&](const Vec3& p) { face = p, turn = true; };
  auto flag = [this](int id, bool value) {
    if (animator_) animator_->SetBool(id, value);
  };

  // Read once, before this tick's steps (nothing below changes it).
  const float fill = HealthBar->FillAmount();
  // 1. Movement, while alive.
  if (health > 0.0f) {
    if (chases) {
      if (d < kChaseRange) {
        headFor(wolf);
        flag(moving_, true);
        flag(fighting_, false);
        DisPoint = d;
        faceTo(wolf);
      } else {
        headFor(here + kUp);
        flag(moving_, false);
      }
    } else {
      const Vec3 waypoint = Points[static_cast<std::size_t>(currentPoint)]->Position();
      headFor(waypoint);
      flag(moving_, true);
      DisPoint = glm::distance(here, waypoint);
      faceTo(waypoint);
    }
    // A wanderer within 3 of its waypoint draws a new index. Stage 2 reads currentPoint again, so
    // the new heading takes effect in this same tick. A chaser may draw too, but it never heads
    // for a waypoint.
    if (DisPoint < kWaypointReach) currentPoint = Rng().Range(0, static_cast<int>(Points.size()));
  }
  // 2. Contact and death, whatever the health.
  if (d < kFightRange && fill > kDeadFill) {
    // A kind that never fights keeps the wandering heading and flags of stage 1, even this close
    // to the wolf.
    if (k.fights != Fights::Never) {
      flag(moving_, false);
      flag(fighting_, true);
      islook = true;
      headFor(here);
      Handler->AttackingAnimal = k.records;
    }
  } else if (fill <= kDeadFill) {
    // Also holds the body in place until EnemyFalse: with 2 health left, stage 1 still chose a
    // heading, and this replaces it.
    flag(deadFlag_, true);
    flag(moving_, false);
    flag(fighting_, false);
    headFor(here);
  } else if (!chases) {
    flag(fighting_, false);
    flag(moving_, true);
    // Only kinds that do not chase clear this here. A bear that has fought goes on facing the wolf
    // until it is out of sight.
    islook = false;
    const Vec3 waypoint = Points[static_cast<std::size_t>(currentPoint)]->Position();
    headFor(waypoint);
    faceTo(waypoint);
  }

  if (islook) faceTo(wolf);
  if (steer && agent_) agent_->SetDestination(destination);
  // Turning to face a point: forward at it, world up kept up (as GameObject::LookAt, with the
  // position already at hand); within a pass, as it ends (AnimalSystem::Turn).
  if (turn && face != here) {
    // Not zero, thanks to the check above; a zero vector would give no direction to look in.
    const Vec3 along = face - here;
    if (!herd_.system || !herd_.system->Turn(*this, self, along)) self.SetRotation(LookRotation(along, kUp));
  }
}

void EnemyScript::SetDestination(const Vec3& target) {
  if (herd_.system) herd_.system->Stirred(*this);
  if (agent_) agent_->SetDestination(target);
}

void EnemyScript::SetFlag(int flag, bool value) {
  if (herd_.system) herd_.system->Stirred(*this);
  if (animator_) animator_->SetBool(flag, value);
}

// ---- Hits and the death ---------------------------------------------------------------------

void EnemyScript::TriggerEntered(Collider& other) {
  // Not set up (scene parts missing), or already dead: a contact changes nothing.
  if (!subscribed_ || dead_) return;
  if (other.Object().CompareTag(tags::kSkillCollider)) {
    // Emptied first, so that the one hit damagecall takes next is deadly however small the kind's
    // Defense is.
    health = 0.0f;
    HealthBar->SetFillAmount(0.0f);
    damagecall();
  }
  if (!dead_ && other.Object().CompareTag(tags::kPlayer) && TouchIsHit(other)) damagecall();
}

bool EnemyScript::TouchIsHit(const Collider& other) {
  if (!wolf_ || wolf_->IsDestroyed()) return true;
  if (&other.Object() == wolf_->BiteZone) return true;  // a bite: it has its cool-down of its own
  if (!wolf_->ClosingIn(ObjectPosition())) return false;
  // The small allowance absorbs rounding: with a BiteCooldown of 0.5, a touch 0.499995 s after the
  // last hit still counts. A refused touch leaves lastBodyHit_ alone, so it does not prolong the
  // wait.
  if (GameTime() - lastBodyHit_ < wolf_->BiteCooldown - 1e-5) return false;
  lastBodyHit_ = GameTime();
  return true;
}

// With a Defense of 25 the health goes 100, 75, 50, 25, 0 and the fourth hit kills. A remainder of
// 3 or less is already death, as 3 / 100 is not above kDeadFill.
void EnemyScript::damagecall() {
  if (dead_ || !HealthBar || !Handler) return;
  PulseForHit(GetEngine(), kBitePulseMs);
  health -= Defense;
  HealthBar->SetFillAmount(health / kFullHealth);
  if (HealthBar->FillAmount() > kDeadFill) return;
  Die();
}

void EnemyScript::Die() {
  // Set before anything is paid, so a further contact or damagecall returns early.
  dead_ = true;
  SetFlag(deadFlag_, true);
  SetFlag(moving_, false);
  SetFlag(fighting_, false);
  SetDestination(Object().Position());
  if (collider_) collider_->SetEnabled(false);

  Handler->AddHealth(kKillHealth);
  Handler->AddStamina(kKillStamina);
  Handler->AddExperience(kKillExperience);
  Handler->AddCash(kKillCash);
  Handler->AddDiamond(kKillDiamonds);

  const AnimalKind& k = AnimalKindOf(AnimalTyp);
  RaiseCounter(Store(), keys::kHuntedAnimals);
  RaiseCounter(Store(), keys::kAnimalsKilled);
  // The two totals rise with each kill; a kind's own counter rises only if its row names one.
  if (!k.counter.name.empty()) RaiseCounter(Store(), k.counter);

  if (k.dieSound.field)
    if (SoundSource* sound = Handler->*k.dieSound.field) {
      // Heard from where it falls.
      sound->Object().SetPosition(Object().Position());
      sound->Play();
    }
  Handler->UpdateKillCount(1);
  // Its marks go as it falls: the minimap's and the beacon over it.
  if (marker_) marker_->SetActive(false);
  if (GameObject* beacon = Object().ChildCount() > ChildrenOf(&Object()).beacon ? Object().Child(ChildrenOf(&Object()).beacon) : nullptr)
    beacon->SetActive(false);
  // Until then the object stays subscribed, and the steps keep it lying where it fell.
  Invoke(&EnemyScript::EnemyFalse, kRemoveDelay);
}

void EnemyScript::WindUp() {
  if (Handler && Handler->isGameStart && WindUpSound) WindUpSound->Play();
}

void EnemyScript::Damage() {
  if (Handler && Handler->isGameStart) {
    Handler->DamageCall(AttackPower);
  } else {
    // No blow lands while the hunt is not running; the attack flag is cleared instead.
    SetFlag(attack_, false);
  }
}

void EnemyScript::EnemyFalse() {
  // Deactivating the object leads to Deactivated, which ends the subscription.
  Object().SetActive(false);
  if (Handler && Handler->AngrySound) Handler->AngrySound->Stop();
}

}  // namespace fh
