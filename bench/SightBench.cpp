// What the hunt spends on the player's eye each frame: a headless level 10 hunt stepped one
// frame at a time, with the sight's behaviours on (sight:1: the cover between the camera and the
// wolf giving way, the live targets gathered and the edge arrow placed) and off (sight:0: the
// same frames with ClearView and TargetFinder switched off), so the difference is their cost.
// The front end's part (the beacons, the dithered draw) is in BM_WindowFrame and
// BM_PrepareHuntFrame.
#include <benchmark/benchmark.h>

#include <memory>

#include "hunt/ClearView.h"
#include "hunt/GameplayHandlerScript.h"
#include "hunt/TargetFinder.h"
#include "kinds/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "progress/FreshStore.h"
#include "progress/SceneIndices.h"
#include "scenes/SceneList.h"

namespace {

void BM_HuntSight(benchmark::State& state) {
  const bool sight = state.range(0) != 0;
  fh::SetLogToStderr(false);
  fh::ProgressStore store;
  fh::SeedFreshStore(store);
  store.Set(fh::keys::kCurrentLevel, 10);
  fh::Engine engine(store, 7);
  fh::AddGameScenes(engine);
  engine.StartScene(fh::kHuntSceneIndex);
  for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
  if (auto* hunt = engine.FindObjectOfType<fh::GameplayHandlerScript>()) hunt->ObjectiveOkBtnClicked();
  for (int i = 0; i < 150; ++i) engine.Step(1.0f / 60.0f);
  if (!sight) {
    if (auto* clear = engine.FindObjectOfType<fh::ClearView>()) clear->SetEnabled(false);
    if (auto* finder = engine.FindObjectOfType<fh::TargetFinder>()) finder->SetEnabled(false);
  }
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  // 1 when the hunt was still on at the end (its targets gathered every measured frame).
  const auto* hunt = engine.FindObjectOfType<fh::GameplayHandlerScript>();
  state.counters["running"] = hunt && !hunt->HuntEnded() ? 1.0 : 0.0;
  fh::SetLogToStderr(true);
}
// 20 s of game per run: the wolf stands, and the hunt is still on throughout.
BENCHMARK(BM_HuntSight)->ArgName("sight")->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
