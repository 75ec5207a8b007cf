// The UI's shots (desktop/SceneShots, content/ShotScenes): the frame that first shows one builds its little scene and
// draws it once into a texture. The boot splash shows "moonwolf" in its first frame, the shop's
// ground buttons each ground's (kinds/HuntingGrounds.h: "env1", ...). BM_SceneShot times that draw in a hidden window (a fresh cache
// each iteration; the renderer keeps the ground's mesh after the first, so BM_ShotGroundMesh adds
// what the very first one pays for the mesh). Skipped without a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "art/Biome.h"
#include "art/Terrain.h"
#include "content/ShotScenes.h"
#include "desktop/FrontEnd.h"
#include "desktop/SceneShots.h"
#include "kinds/HuntingGrounds.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "progress/FreshStore.h"
#include "progress/SceneIndices.h"
#include "scenes/SceneList.h"
#include "tests/support/TempDir.h"

namespace {

// The boot splash's shot, then each hunting ground's.
std::string_view ShotAt(int i) { return i == 0 ? std::string_view("moonwolf") : fh::kHuntingGrounds[i - 1].shot; }
constexpr int kShotCount = 1 + fh::kHuntingGroundCount;

void BM_SceneShot(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  fh::SetLogToStderr(false);
  fh::ProgressStore store;
  fh::SeedFreshStore(store);
  fh::Engine engine(store, 7);
  fh::AddGameScenes(engine);
  engine.StartScene(fh::kBootSceneIndex);
  fh::test::TempDir dir;
  fh::FrontEndOptions options;
  options.saveFolder = dir.Path();
  options.hidden = true;
  options.sound = false;
  auto fe = std::make_unique<fh::FrontEnd>(engine, options);
  if (!fe->Ready()) {
    state.SkipWithError("no OpenGL 3.3 window");
  } else {
    const std::string name(ShotAt(static_cast<int>(state.range(0))));
    state.SetLabel(name);
    for (auto _ : state) {
      fh::SceneShots shots(*fe->SceneRenderer(), &fh::GameShots());
      benchmark::DoNotOptimize(shots.Get(name).texture);
      fe->Finish();
    }
  }
  fe.reset();
  fh::SetLogToStderr(true);
}
BENCHMARK(BM_SceneShot)->DenseRange(0, kShotCount - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shots' ground (160 x 160 m, 160 cells a side), made once per biome by the renderer.
void BM_ShotGroundMesh(benchmark::State& state) {
  for (auto _ : state) {
    fh::art::ArtMesh ground = fh::art::MakeGroundMesh({160.0f, 2.0f, 160.0f}, 160, fh::art::BiomeForEnv(1), 1);
    benchmark::DoNotOptimize(ground.vertices.data());
  }
}
BENCHMARK(BM_ShotGroundMesh)->Unit(benchmark::kMillisecond);

}  // namespace
