// The art generated at start: every biome's plants, stones, tufts and the ground's and sky's
// pictures, plus the hunt's ground mesh (the renderer's grid of 160 x 160 quads). Budget: under
// 0.5 s.
#include <benchmark/benchmark.h>

#include "art/LandscapeArt.h"
#include "art/Terrain.h"

namespace {

void BM_BuildArt(benchmark::State& state) {
  for (auto _ : state) {
    fh::art::LandscapeArt art = fh::art::BuildLandscapeArt();
    fh::art::ArtMesh ground = fh::art::MakeGroundMesh({400.0f, 6.0f, 400.0f}, 160, fh::art::BiomeForEnv(1), 1);
    benchmark::DoNotOptimize(art.meshes.data());
    benchmark::DoNotOptimize(ground.vertices.data());
  }
}
BENCHMARK(BM_BuildArt)->Unit(benchmark::kMillisecond);

}  // namespace
