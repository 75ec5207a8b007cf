// The creatures made in code: building every mesh and clip set from its parameters (the front
// end does it once at start), and posing a herd in the one pass the renderer makes per kind.
#include <benchmark/benchmark.h>

#include <vector>

#include "art/Creatures.h"

namespace {

void BM_BuildCreatures(benchmark::State& state) {
  std::size_t vertices = 0;
  for (auto _ : state) {
    const std::vector<fh::art::Creature> set = fh::art::BuildCreatureSet();
    vertices = 0;
    for (const auto& c : set) vertices += c.mesh.vertices.size();
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BuildCreatures)->Unit(benchmark::kMillisecond);

// `range(0)` animals of one kind, each blending two clips at its own phase.
void BM_PoseCreatures(benchmark::State& state) {
  const fh::art::Creature& deer = fh::art::RequireCreature("deer");
  std::vector<fh::art::PoseRequest> requests;
  for (int i = 0; i < state.range(0); ++i)
    requests.push_back({fh::art::Clip::Walk, 0.07f * static_cast<float>(i), fh::art::Clip::Run, 0.05f * static_cast<float>(i), 0.5f});
  std::vector<glm::mat4> bones(requests.size() * fh::art::kBoneCount);
  for (auto _ : state) {
    fh::art::ComputeSkinning(deer.mesh, deer.clips, requests, bones);
    benchmark::DoNotOptimize(bones.data());
  }
}
BENCHMARK(BM_PoseCreatures)->Arg(10)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
