#pragma once
// A wild animal of a hunt level. Each time its object becomes active it sets itself up from its
// kind (tag, health, defence, health bar, waypoints, animation flags) and subscribes its
// movement step to the hunt controller's `Move`; hiding it unsubscribes it. Once per raise of
// `Move`, while the hunt runs, it stands (15 or more from the wolf), wanders over its waypoints,
// chases (the bear, within 6), holds (the bear, 6 to 15), fights (within 2) or lies dead,
// steering its NavAgent and setting its Animator's flags. A raise runs the steps of all the
// animals in one pass over packed data (AnimalSystem), which calls the rules here.
//
// The wolf hits it by touching its trigger volume ("Player"), a skill's collider
// ("SkillCollider") kills it at once; the death pays through the controller, raises the kill
// counters in the store and the level's kill count, and hides the animal 2 s later. Its attack
// clip calls `WindUp` as each blow starts (its own `WindUpSound` plays) and `Damage` half a
// second later as the blow lands, which hurts the wolf through the controller's DamageCall.
//
// A touch is a hit when the wolf makes it: the wolf's bite, or the wolf's body closing in on the
// animal (its AnimalController walking at it), at most once per bite cool-down for the body. So
// an animal knocked back by a bite that walks or chases back into a wolf standing still is no
// new hit, and a wolf that stands still never kills. A wolf without an AnimalController (a bare
// rig) hits at every touch.
//
// An animal dies once: a contact with an animal that is already dead changes nothing (two
// contacts in one frame would otherwise pay and count the kill twice).
//
// What differs between the kinds is their row (kinds/AnimalKinds.h). Scene layout it expects
// (kinds/AnimalLayout.h): the health bar's fill image under the holder at its kind's health bar
// child (3; the ibex's 1); its waypoint group as child kGroupWaypointsChild of its parent, each
// waypoint with a MeshVisual; on its own object a NavAgent, an Animator with the flags
// "Moving", "Fighting", "Dead" and "Attack", a BoxCollider and a MinimapMarker. An animal whose
// scene lacks the controller, the health bar or a waypoint logs what is missing and stays idle.
#include <cmath>
#include <cstdint>
#include <vector>

#include "hunt/AnimalSystem.h"
#include "kinds/AnimalKinds.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace fh {

class AnimalController;
class Animator;
class BoxCollider;
class GameObject;
class GameplayHandlerScript;
class Image;
class MinimapMarker;
class NavAgent;
class SoundSource;

class EnemyScript : public Behaviour {
  FH_BEHAVIOUR(EnemyScript)

 public:
  using AnimalType = fh::AnimalType;
  static void Describe(ClassInfo<EnemyScript>& c);

  // Distances to the wolf (world units) that change what the animal does.
  static constexpr float kFightRange = 2.0f;
  static constexpr float kChaseRange = 6.0f;    // the bear only
  static constexpr float kSightRange = 15.0f;
  static constexpr float kWaypointReach = 3.0f;  // a waypoint this close is re-chosen
  // The health bar's fill at or below which the animal counts as dead (single precision).
  static constexpr float kDeadFill = 0.03f;
  static constexpr float kFullHealth = 100.0f;
  static constexpr float kAttackPower = 5.0f;
  static constexpr float kRemoveDelay = 2.0f;    // seconds from the death to EnemyFalse
  // What one kill pays through the controller.
  static constexpr float kKillHealth = 20.0f;
  static constexpr float kKillStamina = 5.0f;
  static constexpr float kKillExperience = 50.0f;
  static constexpr int kKillCash = 50;
  static constexpr int kKillDiamonds = 2;

  // The child of the animal's object that holds its health bar: its kind's (1 for the ibex, 3
  // for every other kind; a value that is no kind counts as the rabbit).
  static int HealthBarChild(AnimalType type);
  // Where the parts of `animal` (an animal's own object) sit: its EnemyScript's kind's layout,
  // or the usual one for an object without the script (or null).
  static const AnimalChildren& ChildrenOf(const GameObject* animal);

  // Whether the wolf at `wolf` is within sight of `here` (closer than kSightRange), and then
  // `d`, their distance (glm::distance to the bit). The root is taken only within sight: it is
  // correctly rounded and 15 is its own root of 225, so a square of 225 or more is out of sight.
  static bool WithinSight(const Vec3& wolf, const Vec3& here, float& d) {
    const Vec3 toWolf = wolf - here;
    const float d2 = glm::dot(toWolf, toWolf);
    if (!(d2 < kSightRange * kSightRange)) return false;
    d = std::sqrt(d2);
    return d < kSightRange;
  }

  // ---- Fields -------------------------------------------------------------------------------
  // Describe lists them in the game's own order.
  AnimalType AnimalTyp = AnimalType::Rabbit;  // scene; the animal's kind
  GameplayHandlerScript* Handler = nullptr;   // found at activation
  GameObject* Player = nullptr;               // the controller's Player, copied at activation
  Image* HealthBar = nullptr;                 // found at activation; its fill is the shown health
  float health = kFullHealth;
  float Defense = 0.0f;                       // health lost per hit of the wolf (by kind)
  float AttackPower = kAttackPower;           // damage of one blow to the wolf
  bool islook = false;                        // face the wolf at the end of every tick
  bool issound = false;                       // cleared at activation; nothing reads it
  int currentLevel = 1;                       // "CurrentLevel" at activation; nothing reads it
  int currentMode = 1;                        // "SelectedMode" at activation; nothing reads it
  GameObject* PointsObject = nullptr;         // the waypoint group
  std::vector<GameObject*> Points;            // its children, in order
  int currentPoint = 0;                       // index into Points of the waypoint it heads for
  float DisPoint = 0.0f;                      // distance measured by the last tick that moved it
  SoundSource* WindUpSound = nullptr;         // scene, optional; on the animal, its kind's wind-up

  // ---- Operations ----------------------------------------------------------------------------
  // The movement step of one raise of `Move` for this animal alone (nothing when it is not set
  // up): what the pass does for it, without the pass's shortcut for a standing animal.
  void UpdateMovement();
  void damagecall();
  void WindUp();
  void Damage();
  void HidePoints();
  void EnemyFalse();

  // True from the death until the next activation.
  bool IsDead() const { return dead_; }
  void TriggerEntered(Collider& other) override;

 protected:
  void Activated() override;
  void Deactivated() override;

 private:
  friend class AnimalSystem;
  // The waypoint group, the health bar and the controller; false (logged) when one is missing.
  bool FindSceneParts();
  // The movement step of a set-up animal.
  void MoveStep();
  // The step within sight of the wolf (`d` the distance to it), `here` being the animal's world
  // position and `wolf` its Player's, as its caller has just read them. It writes flags or the
  // destination (all but a rare step does), and its caller has told the AnimalSystem so
  // (Stirred) already: for a step that wrote nothing that only costs the next pass a look.
  void UpdateInSight(float d, const Vec3& here, const Vec3& wolf);
  // The step out of sight: it stops where it is, not facing the wolf.
  void StandOutOfSight();
  void SetDestination(const Vec3& target);
  void SetFlag(int flag, bool value);  // no animator: nothing
  void Die();
  // Whether the wolf's touch through `other` is a hit (see the class comment).
  bool TouchIsHit(const Collider& other);

  NavAgent* agent_ = nullptr;
  Animator* animator_ = nullptr;
  BoxCollider* collider_ = nullptr;
  MinimapMarker* marker_ = nullptr;
  AnimalController* wolf_ = nullptr;  // the Player's, found at activation; may be null
  double lastBodyHit_ = -1.0e9;       // game time of the last hit by the wolf's body
  int moving_ = -1, fighting_ = -1, deadFlag_ = -1, attack_ = -1;  // animator flag ids
  bool subscribed_ = false;
  bool dead_ = false;
  AnimalSystem::Place herd_;
};

}  // namespace fh
