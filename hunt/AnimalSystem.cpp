#include "hunt/AnimalSystem.h"

#include <algorithm>
#include <cstring>

#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "platform/GameObject.h"
#include "platform/Prefetch.h"

namespace fh {

namespace {
// Whether an object above `object` carries an animal, whose turn would move `object`.
bool UnderAnAnimal(const GameObject* object) {
  for (const GameObject* above = object ? object->Parent() : nullptr; above; above = above->Parent())
    if (above->GetComponent<EnemyScript>()) return true;
  return false;
}
}  // namespace

void AnimalSystem::Subscribe(EnemyScript& animal) {
  const auto slot = static_cast<std::uint32_t>(animals_.size());
  turnAtOnce_ = turnAtOnce_ || UnderAnAnimal(&animal.Object()) || UnderAnAnimal(animal.Player) ||
                std::any_of(animal.Points.begin(), animal.Points.end(), UnderAnAnimal);
  Hot hot;
  hot.state = kStale;
  if (!animal.Object().WatchWorld(*this, slot)) hot.state |= kUnwatched;
  const Owners owners{animal.Handler, animal.Player};
  if (live_ == 0) {
    shared_ = owners;
    mixed_ = false;
  } else if (owners != shared_) {
    mixed_ = true;
  }
  animals_.push_back(&animal);
  hot_.push_back(hot);
  owners_.push_back(owners);
  ++live_;
  animal.herd_.system = this;
  animal.herd_.index = slot;
  GameplayHandlerScript::Move.Add(Subscriber{&animal, &RunMove});
}

void AnimalSystem::Unsubscribe(EnemyScript& animal) {
  GameplayHandlerScript::Move.Remove(Subscriber{&animal, &RunMove});
  Hot* hot = HotOf(animal);
  if (!hot) return;
  if (!(hot->state & kUnwatched)) animal.Object().UnwatchWorld(*this);
  Mark(animal.herd_.index);
  *hot = Hot{};
  animals_[animal.herd_.index] = nullptr;
  animal.herd_.system = nullptr;
  --live_;
}

void AnimalSystem::SceneUnloaded(Engine&) {
  if (passes_ == 0) Compact();
  if (live_ == 0) turnAtOnce_ = false;
}

AnimalSystem::Hot* AnimalSystem::HotOf(const EnemyScript& animal) {
  const std::uint32_t slot = animal.herd_.index;
  if (animal.herd_.system != this || slot >= animals_.size() || animals_[slot] != &animal) return nullptr;
  return &hot_[slot];
}

void AnimalSystem::Stood(const EnemyScript& animal) {
  if (Hot* hot = HotOf(animal)) Mark(animal.herd_.index), hot->state |= kStanding;
}

void AnimalSystem::Stirred(const EnemyScript& animal) {
  if (Hot* hot = HotOf(animal)) Mark(animal.herd_.index), hot->state &= ~kStanding;
}

void AnimalSystem::WorldInvalidated(std::uint32_t slot) {
  if (slot >= hot_.size()) return;
  Mark(slot);
  hot_[slot].state = (hot_[slot].state | kStale) & ~kStanding;
}

void AnimalSystem::Compact() {
  if (live_ == animals_.size()) return;
  std::size_t to = 0;
  mixed_ = false;
  for (std::size_t from = 0; from < animals_.size(); ++from) {
    EnemyScript* animal = animals_[from];
    if (!animal) continue;
    const auto slot = static_cast<std::uint32_t>(to);
    animals_[to] = animal;
    hot_[to] = hot_[from];
    owners_[to] = owners_[from];
    if (to == 0) shared_ = owners_[0];
    mixed_ = mixed_ || owners_[to] != shared_;
    animal->herd_.index = slot;
    if (!(hot_[to].state & kUnwatched)) {
      animal->Object().UnwatchWorld(*this);
      animal->Object().WatchWorld(*this, slot);
    }
    ++to;
  }
  animals_.resize(to);
  hot_.resize(to);
  owners_.resize(to);
}

// ---- The pass ---------------------------------------------------------------------------------

std::size_t AnimalSystem::RunMove(const Subscriber* first, std::size_t count) {
  std::size_t i = 0;
  do {
    auto* animal = static_cast<EnemyScript*>(first[i].target);
    if (AnimalSystem* system = animal->herd_.system; system && system->HotOf(*animal)) {
      i += system->Pass(first + i, count - i, *animal);
    } else {
      // Left its system during this raise (the raise walks the entries it started with): its
      // step runs as the rules say, from its own fields.
      animal->MoveStep();
      ++i;
    }
  } while (i < count && first[i].call == &RunMove);
  return i;
}

std::size_t AnimalSystem::Pass(const Subscriber* run, std::size_t count, const EnemyScript& animal) {
  // Outside any other pass no slot index is held, so the holes can close first: the run then
  // matches the slots one to one.
  if (passes_ == 0) Compact();
  const std::uint32_t first = animal.herd_.index;
  const std::size_t most = std::min(count, animals_.size() - first);
  // Four entries a test while they all match (no branch within), then one at a time.
  const auto matches = [&](std::size_t k) { return (run[k].call == &RunMove) & (run[k].target == animals_[first + k]); };
  std::size_t n = 0;
  while (n + 4 <= most && (matches(n) & matches(n + 1) & matches(n + 2) & matches(n + 3))) n += 4;
  while (n < most && matches(n)) ++n;
  const auto end = static_cast<std::uint32_t>(first + n);
  // The turns of an outer pass's steps so far come before any this pass makes.
  FinishTurns();
  ++passes_;
  if (mixed_) {
    WalkMixed(run, first, end);
  } else {
    WalkShared(run, first, end);
  }
  FinishTurns();
  --passes_;
  return n;
}

bool AnimalSystem::Turn(const EnemyScript& animal, GameObject& object, const Vec3& direction) {
  if (turnAtOnce_ || current_ == kNoSlot || current_ != animal.herd_.index || animals_[current_] != &animal) return false;
  turning_.push_back(&object);
  towards_.push_back(direction);
  return true;
}

void AnimalSystem::FinishTurns() {
  // The rotations first, all in one loop, then the writes: each loop's work overlaps from one
  // turn to the next instead of waiting on the other's. A write's world change reaches
  // WorldInvalidated, which asks for no turn.
  const std::size_t count = turning_.size();
  if (turned_.size() < count) turned_.resize(count);
  for (std::size_t i = 0; i < count; ++i) turned_[i] = LookRotation(towards_[i], kUp);
  for (std::size_t i = 0; i < count; ++i) turning_[i]->SetRotation(turned_[i]);
  turning_.clear();
  towards_.clear();
}

// Animals with different controllers or wolves: the controller's flag and the wolf's position
// are read again after every call into an animal's rules (which might change them) and
// whenever the next slot has another controller or wolf.
void AnimalSystem::WalkMixed(const Subscriber* run, std::uint32_t first, std::uint32_t end) {
  Owners owners = shared_;
  bool fresh = false;
  bool running = false;
  Vec3 wolf{0.0f};
  for (std::uint32_t slot = first; slot < end; ++slot) {
    if (owners_[slot] != owners) owners = owners_[slot], fresh = false;
    if (!fresh) {
      fresh = true;
      running = owners.handler && owners.handler->isGameStart;
      if (running) wolf = owners.player->Position();
    }
    if (!running) continue;
    if (Step(run[slot - first], slot, wolf)) fresh = false;
  }
}

// The animals sharing one controller and wolf: a block of slots is first sorted out in a loop
// with no branch and no call (which slots are within sight, or not standing, or to be read
// again); only those then take Step, in order. A step may change what the sorting read, so
// after each one the flag and the wolf are compared and, if they or another slot changed, the
// rest of the block is sorted again.
void AnimalSystem::WalkShared(const Subscriber* run, std::uint32_t first, std::uint32_t end) {
  constexpr std::uint32_t kBlock = 64;
  const Owners owners = shared_;
  if (!owners.handler || !owners.handler->isGameStart) return;
  Vec3 wolf = owners.player->Position();
  std::uint8_t due[kBlock];
  auto sort = [&](std::uint32_t from, std::uint32_t to, std::uint32_t block) {
    const Hot* hot = hot_.data();
    unsigned count = 0;
    for (std::uint32_t slot = from; slot < to; ++slot) {
      const Vec3 toWolf = wolf - hot[slot].position;
      const float d2 = glm::dot(toWolf, toWolf);
      const bool near = d2 < EnemyScript::kSightRange * EnemyScript::kSightRange;
      const bool standing = (hot[slot].state & (kStale | kStanding | kUnwatched)) == kStanding;
      due[slot - block] = static_cast<std::uint8_t>(near | !standing);
      count += due[slot - block];
    }
    return count;
  };
  for (std::uint32_t block = first; block < end; block += kBlock) {
    const std::uint32_t blockEnd = std::min(end, block + kBlock);
    if (sort(block, blockEnd, block) > 1) Prefetch(due, block, blockEnd);
    for (std::uint32_t slot = block; slot < blockEnd; ++slot) {
      // Eight sorted slots a test while none is due.
      if (const std::uint32_t at = slot - block; at % 8 == 0 && slot + 8 <= blockEnd) {
        std::uint64_t eight;
        std::memcpy(&eight, due + at, sizeof eight);
        if (eight == 0) {
          slot += 7;
          continue;
        }
      }
      if (!due[slot - block]) continue;
      const std::uint64_t foreign = foreign_;
      if (!Step(run[slot - first], slot, wolf)) continue;
      const Vec3 before = wolf;
      if (!owners.handler->isGameStart) return;
      wolf = owners.player->Position();
      if (foreign != foreign_ || wolf != before) sort(slot + 1, blockEnd, block);
    }
  }
}

// A step within sight reads the rest of the animal's script and a handful of other objects
// (its own object, the health bar, the animator, the agent, the waypoint) that a pass over
// thousands of animals has pushed out of the cache. Asking for those of all the block's due
// animals at once, in two waves (the script first, then what it points to), lets their fetches
// overlap instead of each step waiting for them in turn.
void AnimalSystem::Prefetch(const std::uint8_t* due, std::uint32_t block, std::uint32_t blockEnd) const {
  for (std::uint32_t slot = block; slot < blockEnd; ++slot)
    if (due[slot - block] && animals_[slot]) PrefetchBytes(animals_[slot], sizeof(EnemyScript));
  for (std::uint32_t slot = block; slot < blockEnd; ++slot) {
    const EnemyScript* animal = due[slot - block] ? animals_[slot] : nullptr;
    if (!animal) continue;
    PrefetchBytes(&animal->Object(), sizeof(GameObject));
    __builtin_prefetch(animal->HealthBar);
    __builtin_prefetch(animal->animator_, 1);
    __builtin_prefetch(animal->agent_, 1);
    __builtin_prefetch(animal->Points.data() + animal->currentPoint);
  }
}

// An animal that a call unsubscribed (its slot now empty, with no state) still takes its step
// from its own fields, as the raise started with it.
bool AnimalSystem::Step(const Subscriber& entry, std::uint32_t slot, const Vec3& wolf) {
  Hot& hot = hot_[slot];
  EnemyScript* animal = animals_[slot];
  if (!animal) {
    current_ = slot;
    static_cast<EnemyScript*>(entry.target)->MoveStep();
    current_ = kNoSlot;
    return true;
  }
  if (hot.state & kStale) {
    hot.position = animal->ObjectPosition();
    if (!(hot.state & kUnwatched)) hot.state &= ~kStale;
  }
  // A copy: a step that subscribes an animal may move hot_.
  const Vec3 here = hot.position;
  float d = 0.0f;
  const bool inSight = EnemyScript::WithinSight(wolf, here, d);
  if (!inSight && (hot.state & (kStanding | kUnwatched)) == kStanding) return false;
  current_ = slot;
  if (inSight) {
    hot.state &= ~kStanding;  // what Stirred does, for the step's writes
    animal->UpdateInSight(d, here, wolf);
  } else {
    animal->StandOutOfSight();
  }
  current_ = kNoSlot;
  return true;
}

}  // namespace fh
