// One raise of the hunt controller's Move over N wild animals spread over the hunt area with
// the wolf among them, against a plain loop over flat arrays that makes the same distance tests
// and decisions (destination, flags, facing rotation, waypoint re-choice, the attacker recorded)
// and passes over the same animals (those standing out of sight).
//
// The animals stand at one animal per 16 square units (10,000 fill the 400 x 400 hunt ground)
// in the hunt scene's nesting (levels / level / targets / group / animal), so their world
// positions are composed through the same parents as in play. Nothing moves between raises:
// each raise makes the same decisions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/ProgressStore.h"
#include "platform/Random.h"
#include "scenes/AnimalKit.h"

namespace {

using fh::AnimalType;
using fh::Vec3;

struct Layout {
  std::vector<Vec3> animals;
  std::vector<std::vector<Vec3>> waypoints;
  std::vector<AnimalType> kinds;
};

Layout Spread(int n) {
  Layout l;
  fh::Random rng(42);
  const float side = 4.0f * std::sqrt(static_cast<float>(n));
  for (int i = 0; i < n; ++i) {
    const Vec3 at{rng.RangeFloat(-side / 2, side / 2), 0.0f, rng.RangeFloat(-side / 2, side / 2)};
    l.animals.push_back(at);
    l.kinds.push_back(static_cast<AnimalType>(i % fh::kAnimalTypeCount));
    std::vector<Vec3> w;
    for (int k = 0; k < 3; ++k) w.push_back(at + Vec3{rng.RangeFloat(-6, 6), 0.0f, rng.RangeFloat(-6, 6)});
    l.waypoints.push_back(w);
  }
  // A few close to the wolf, so every band (fight, chase, hold, wander) is met.
  for (int i = 0; i < std::min(n, 24); ++i) {
    const float angle = static_cast<float>(i) * 0.7f;
    const float r = 1.0f + static_cast<float>(i) * 0.6f;
    l.animals[static_cast<std::size_t>(i)] = Vec3{std::cos(angle) * r, 0.0f, std::sin(angle) * r};
  }
  return l;
}

void BM_AnimalTick(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Layout layout = Spread(n);
  fh::SetLogToStderr(false);
  fh::ProgressStore store;
  fh::Engine engine{store, 1};
  fh::GameplayHandlerScript* controller = nullptr;
  engine.AddScene("Gameplay", [&](fh::Engine& e) {
    controller = e.CreateObject("Controller")->AddComponent<fh::GameplayHandlerScript>();
    controller->Player = e.CreateObject("Player");
    fh::GameObject* level = e.CreateObject("Level5", e.CreateObject("Levels"));
    e.CreateObject("Intro", level);
    fh::GameObject* targets = e.CreateObject("Targets", level);
    for (int i = 0; i < n; ++i)
      fh::SpawnAnimal(e, targets, layout.kinds[static_cast<std::size_t>(i)], layout.animals[static_cast<std::size_t>(i)],
                      layout.waypoints[static_cast<std::size_t>(i)]);
  });
  engine.StartScene(0);
  controller->isGameStart = true;
  if (fh::GameplayHandlerScript::Move.Count() != static_cast<std::size_t>(n)) state.SkipWithError("not every animal subscribed");
  for (auto _ : state) fh::GameplayHandlerScript::Move.Raise();
  state.SetItemsProcessed(state.iterations() * n);
}

// The same decisions over flat arrays: no objects, no components, no event. As the tick, an
// animal out of sight stands once (flags cleared, destination where it is) and is then passed
// over while it stays out of sight: the hot part of each animal (its position and whether it
// stands) is an array of its own, so a pass over standing animals reads 16 bytes each, as the
// tick's does; a fighter records its kind's name, as the tick writes AttackingAnimal.
void BM_AnimalTickBaseline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Layout layout = Spread(n);
  struct Hot {
    Vec3 position;
    std::uint32_t standing;
  };
  struct Animal {
    Vec3 waypoints[3];
    int waypointCount;
    int currentPoint;
    AnimalType kind;
    float health, fill, disPoint;
    bool moving, fighting, dead, islook;
    Vec3 destination;
    fh::Quat rotation;
  };
  std::vector<Hot> hot(static_cast<std::size_t>(n));
  std::vector<Animal> animals(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < animals.size(); ++i) {
    Animal& a = animals[i];
    hot[i] = {layout.animals[i], 0};
    for (int k = 0; k < 3; ++k) a.waypoints[k] = layout.waypoints[i][static_cast<std::size_t>(k)];
    a.waypointCount = 3;
    a.currentPoint = 0;
    a.kind = layout.kinds[i];
    a.health = fh::EnemyScript::kFullHealth;
    a.fill = 1.0f;
    a.disPoint = 0.0f;
    a.moving = a.fighting = a.dead = a.islook = false;
    a.destination = layout.animals[i];
    a.rotation = fh::kIdentity;
  }
  fh::Random rng(1);
  // Read from memory on every raise, as the animals read the wolf's position.
  Vec3 wolf{0.0f};
  benchmark::DoNotOptimize(wolf);
  std::string attacking;  // as the controller's AttackingAnimal
  for (auto _ : state) {
    for (std::size_t i = 0; i < animals.size(); ++i) {
      Hot& h = hot[i];
      float d = 0.0f;
      if (!fh::EnemyScript::WithinSight(wolf, h.position, d)) {
        // Out of sight: standing once, then nothing until the wolf comes near.
        if (h.standing) continue;
        Animal& a = animals[i];
        a.moving = a.fighting = false;
        a.destination = h.position;
        a.islook = false;
        h.standing = 1;
        continue;
      }
      h.standing = 0;
      Animal& a = animals[i];
      const Vec3 here = h.position;
      // As the tick, what differs by kind comes from its row.
      const fh::AnimalKind& kind = fh::AnimalKindOf(a.kind);
      const bool chases = kind.fights == fh::Fights::Chases;
      // As the tick, only the last facing set is turned to, once, at the end.
      Vec3 face{0.0f};
      bool turn = false;
      if (a.health > 0.0f) {
        if (chases) {
          if (d < fh::EnemyScript::kChaseRange) {
            a.destination = wolf;
            a.moving = true;
            a.fighting = false;
            a.disPoint = d;
            face = wolf, turn = true;
          } else {
            a.destination = here + fh::kUp;
            a.moving = false;
          }
        } else {
          const Vec3 w = a.waypoints[a.currentPoint];
          a.destination = w;
          a.moving = true;
          a.disPoint = glm::distance(here, w);
          face = w, turn = true;
        }
        if (a.disPoint < fh::EnemyScript::kWaypointReach) a.currentPoint = rng.Range(0, a.waypointCount);
      }
      if (d < fh::EnemyScript::kFightRange && a.fill > fh::EnemyScript::kDeadFill) {
        if (kind.fights != fh::Fights::Never) {
          a.moving = false;
          a.fighting = true;
          a.islook = true;
          a.destination = here;
          attacking = kind.records;
        }
      } else if (a.fill <= fh::EnemyScript::kDeadFill) {
        a.dead = true;
        a.moving = a.fighting = false;
        a.destination = here;
      } else if (!chases) {
        a.fighting = false;
        a.moving = true;
        a.islook = false;
        a.destination = a.waypoints[a.currentPoint];
        face = a.destination, turn = true;
      }
      if (a.islook) face = wolf, turn = true;
      if (turn && face != here) a.rotation = fh::LookRotation(face - here);
    }
    benchmark::DoNotOptimize(attacking.data());
    benchmark::DoNotOptimize(animals.data());
    benchmark::DoNotOptimize(hot.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_AnimalTick)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_AnimalTickBaseline)->Arg(100)->Arg(1000)->Arg(10000);
