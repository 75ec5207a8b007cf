#pragma once
// The wild animals' movement pass: what one raise of the hunt controller's `Move` does for
// every animal of the scene, run over arrays this system owns instead of over the animals'
// objects. EnemyScript keeps the rules (UpdateInSight, StandOutOfSight); this keeps the values
// that a raise reads for every animal, side by side, and calls the rules only for the animals
// that need them.
//
// An animal subscribes its movement step to `Move` through Subscribe (at its activation) and
// unsubscribes through Unsubscribe (at its deactivation), one `Move` entry an animal as before;
// a raise hands each run of consecutive animal entries to one pass that walks them in
// subscription order. Per animal the pass reads a few packed bytes (its controller, its wolf,
// its world position and its standing state) and then:
//   - the hunt not running (its controller's isGameStart false): nothing;
//   - the wolf within sight: EnemyScript::UpdateInSight;
//   - out of sight and standing where the last pass left it, unmoved since: nothing, because
//     its flags and destination already hold what standing writes;
//   - otherwise: EnemyScript::StandOutOfSight.
// The position is read from the animal's object again only after the object told this system
// that its world values went out of date (GameObject::WatchWorld); that same call ends the
// standing state, and so does any write of the animal to its flags or destination (Stirred).
// Two animals on one object: the second is not watched, so it is read every pass and never
// counts as standing.
//
// Controller and wolf are the animal's Handler and Player as set up at its activation; its
// islook is false while it stands (standing starts by clearing it, and only an in-sight tick,
// which ends standing first, sets it).
//
// The animals' turns (an in-sight step facing its waypoint or the wolf) are gathered while the
// pass walks and made together as it ends (FinishTurns), in the order the steps asked for them,
// so their arithmetic runs in tight loops instead of between every step's pointer chases. That
// leaves the same world as turning at once while nothing a step reads (the animals' own
// objects, their waypoints, their wolves) sits under an animal's object, whose turn would move
// it: an animal whose object, waypoints or wolf have an animal above them when it subscribes
// makes every later turn of the scene at once. (An object moved under an animal after that
// animal subscribed is not seen: the hunt's scenes nest nothing under an animal but its parts.)
// A pass that starts inside another (a step raising `Move`) first makes the turns gathered so far.
//
// The pass runs during the frame's ticks, when the controller raises `Move`; the system has no
// step of its own.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/FrameSystem.h"
#include "platform/Math.h"
#include "platform/StaticEvent.h"
#include "platform/WorldWatcher.h"

namespace fh {

class EnemyScript;
class GameObject;
class GameplayHandlerScript;

class AnimalSystem : public FrameSystem, public WorldWatcher {
 public:
  static constexpr FramePhase kPhase = FramePhase::Contacts;

  // Where an animal sits in the system. A copy of an animal is in no system until it is
  // activated itself.
  struct Place {
    AnimalSystem* system = nullptr;
    std::uint32_t index = 0;
    Place() = default;
    Place(const Place&) {}
    Place& operator=(const Place&) = delete;
  };

  void Step(Engine&) override {}
  void SceneUnloaded(Engine&) override;
  void WorldInvalidated(std::uint32_t slot) override;

  // The animal's Handler and Player must be set (EnemyScript's activation found them).
  void Subscribe(EnemyScript& animal);
  void Unsubscribe(EnemyScript& animal);
  // The animal has just written what standing out of sight writes / has written its flags or
  // its destination since.
  void Stood(const EnemyScript& animal);
  void Stirred(const EnemyScript& animal);

  std::size_t AnimalCount() const { return live_; }

  // During `animal`'s step of a pass: keeps the turn of `object` (the animal's own) to face along
  // `direction` (non-zero; LookRotation's forward, world up kept up) for the pass's end and
  // returns true. Outside its step: false, and the caller turns it at once.
  bool Turn(const EnemyScript& animal, GameObject& object, const Vec3& direction);

 private:
  using Subscriber = StaticEvent<>::Subscriber;

  // State bits of a slot.
  static constexpr std::uint32_t kStale = 1;      // position not read since the object changed
  static constexpr std::uint32_t kStanding = 2;   // stood out of sight, unmoved and unstirred since
  static constexpr std::uint32_t kUnwatched = 4;  // another watcher holds the object: kStale stays

  // What the pass reads of every animal: 16 bytes a slot, four to a cache line.
  struct Hot {
    Vec3 position{0.0f};
    std::uint32_t state = 0;
  };
  // The animal's controller and wolf; read by the pass only while the animals do not all share
  // one pair (mixed_).
  struct Owners {
    const GameplayHandlerScript* handler = nullptr;
    const GameObject* player = nullptr;
    bool operator==(const Owners&) const = default;
  };

  // The `call` of every animal's Move entry.
  static std::size_t RunMove(const Subscriber* first, std::size_t count);
  // Walks the run from `animal`'s slot while the entries are the slots' animals, in order;
  // returns how many entries it did (at least the first).
  std::size_t Pass(const Subscriber* run, std::size_t count, const EnemyScript& animal);
  // The pass over slots [first, end), `run` their entries: WalkShared while the animals share
  // one controller and wolf, WalkMixed otherwise.
  void WalkShared(const Subscriber* run, std::uint32_t first, std::uint32_t end);
  void WalkMixed(const Subscriber* run, std::uint32_t first, std::uint32_t end);
  // The step of one slot's animal (`entry` its Move entry), the hunt running; false when it
  // stood where it stands and nothing was called.
  bool Step(const Subscriber& entry, std::uint32_t slot, const Vec3& wolf);
  // Asks for the memory the steps of a block's due slots will read.
  void Prefetch(const std::uint8_t* due, std::uint32_t block, std::uint32_t blockEnd) const;
  // Counts a change to a slot other than the one whose step is running.
  void Mark(std::uint32_t slot) { foreign_ += slot != current_; }
  Hot* HotOf(const EnemyScript& animal);
  // Closes the holes that unsubscribed animals left; never during a pass.
  void Compact();
  // Makes the turns gathered so far, in order.
  void FinishTurns();

  std::vector<EnemyScript*> animals_;  // subscription order; nullptr: an animal that left
  std::vector<Hot> hot_;               // parallel to animals_
  std::vector<Owners> owners_;         // parallel to animals_
  Owners shared_;                      // the owners of the first live animal
  bool mixed_ = false;                 // some live animal has other owners than shared_
  std::size_t live_ = 0;
  int passes_ = 0;                     // passes under way (a step may raise Move again)
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;
  std::uint32_t current_ = kNoSlot;    // the slot whose step is running
  std::uint64_t foreign_ = 0;          // changes to other slots (Mark)
  bool turnAtOnce_ = false;            // something a step reads sits under an animal (Subscribe)
  // The pass's turns in the order asked (Turn): whose, along what, and (FinishTurns) to what.
  std::vector<GameObject*> turning_;
  std::vector<Vec3> towards_;
  std::vector<Quat> turned_;
};

}  // namespace fh
