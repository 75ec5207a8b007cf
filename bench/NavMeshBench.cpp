// The hunt's navigation mesh, per level: built cold (no mesh in memory or on disk) and loaded
// from the disk cache a second launch finds. Target: the load at least 20x faster than the build.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Navigation.h"
#include "platform/ProgressStore.h"
#include "progress/FreshStore.h"
#include "kinds/StoreKeys.h"
#include "scenes/SceneList.h"
#include "tests/support/TempDir.h"

namespace {

// The hunt scene of `level` after its first frame, with its mesh made once.
struct HuntAtLevel {
  fh::ProgressStore store;
  fh::Engine engine{store, 1};
  explicit HuntAtLevel(int level) {
    fh::SeedFreshStore(store);
    store.Set(fh::keys::kCurrentLevel, level);
    fh::AddGameScenes(engine);
    Nav();  // as a session does: the system is there from the first frame
    engine.StartScene(fh::kHuntSceneIndex);
    engine.Step(1.0f / 60.0f);
  }
  fh::Navigation& Nav() { return engine.System<fh::Navigation>(); }
};

void BM_NavMeshBuild(benchmark::State& state) {
  fh::SetLogToStderr(false);
  fh::Navigation::SetDiskCacheFolder({});
  HuntAtLevel hunt(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    fh::Navigation::ClearMemoryCache();
    benchmark::DoNotOptimize(hunt.Nav().Build());
  }
  if (hunt.Nav().MeshSource() != fh::Navigation::Source::Built) state.SkipWithError("the mesh was not built");
  fh::SetLogToStderr(true);
}
BENCHMARK(BM_NavMeshBuild)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

void BM_NavMeshLoad(benchmark::State& state) {
  fh::SetLogToStderr(false);
  const fh::test::TempDir folder;
  fh::Navigation::SetDiskCacheFolder(folder.Path());
  fh::Navigation::ClearMemoryCache();
  HuntAtLevel hunt(static_cast<int>(state.range(0)));  // its first frame writes the file
  for (auto _ : state) {
    fh::Navigation::ClearMemoryCache();
    benchmark::DoNotOptimize(hunt.Nav().Build());
  }
  if (hunt.Nav().MeshSource() != fh::Navigation::Source::Disk) state.SkipWithError("the mesh did not come from disk");
  fh::Navigation::SetDiskCacheFolder({});
  fh::Navigation::ClearMemoryCache();
  fh::SetLogToStderr(true);
}
BENCHMARK(BM_NavMeshLoad)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

}  // namespace
