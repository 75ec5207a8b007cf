// One trigger step over N colliders spread over the hunt ground, of which a few overlap (about
// one in fifty sits on a neighbour), on objects nested as animals are in the hunt scene.
// Reported per collider (per_collider, in seconds); nothing moves, so after the first step the contacts
// only persist and no events are handed out.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "platform/Random.h"
#include "platform/TriggerSystem.h"

namespace {

void BM_TriggerStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  fh::ProgressStore store;
  fh::Engine engine{store, 1};
  fh::Random rng(5);
  engine.AddScene("Gameplay", [&](fh::Engine& e) {
    fh::GameObject* targets = e.CreateObject("Targets", e.CreateObject("Level"));
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    for (int i = 0; i < n; ++i) {
      fh::GameObject* animal = e.CreateObject("Animal", e.CreateObject("Group", targets));
      // A 4-unit grid with some jitter; every fiftieth collider sits on its neighbour.
      const float x = 4.0f * static_cast<float>(i % perRow) + rng.RangeFloat(-0.5f, 0.5f);
      const float z = 4.0f * static_cast<float>(i / perRow) + rng.RangeFloat(-0.5f, 0.5f);
      animal->SetPosition({i % 50 == 1 ? x - 3.0f : x, 0.0f, z});
      animal->SetEulerAngles({0.0f, rng.RangeFloat(0.0f, 360.0f), 0.0f});
      if (i % 4 == 0)
        animal->AddComponent<fh::SphereCollider>(0.8f);
      else
        animal->AddComponent<fh::BoxCollider>(fh::Vec3{0.8f, 1.0f, 1.6f}, fh::Vec3{0.0f, 0.5f, 0.0f}, i % 3 != 0);
    }
  });
  engine.StartScene(0);
  fh::TriggerSystem& triggers = engine.System<fh::TriggerSystem>();
  triggers.Step(engine);
  for (auto _ : state) triggers.Step(engine);
  state.counters["contacts"] = static_cast<double>(triggers.ContactCount());
  // Seconds per collider (shown with its unit prefix: "45n" is 45 ns).
  state.counters["per_collider"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_TriggerStep)->Arg(1000)->Arg(10000);
