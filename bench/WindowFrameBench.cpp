// Whole frames drawn in a hidden 1280 x 720 window by the machine's GL driver (Mesa's llvmpipe on
// a machine without a GPU): the level 10 hunt, after its objective's OK, at LOW and at HIGH,
// against the same window drawing only the sky and the HUD (every 3D object hidden). The 3D
// pass's scale is pinned (100 or 50 per cent) so the figures compare like with like; in play the
// front end picks it against its frame budget. Each iteration steps the game one frame, draws
// it and waits for the GPU. Skipped without a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "desktop/FrontEnd.h"
#include "hunt/GameplayHandlerScript.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "progress/FreshStore.h"
#include "progress/StoreKeys.h"
#include "scenes/SceneList.h"
#include "tests/support/TempDir.h"

namespace {

enum View { kHudOnly = 0, kHuntLow = 1, kHuntHigh = 3 };

void BM_WindowFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  const auto view = static_cast<View>(state.range(0));
  fh::SetLogToStderr(false);
  fh::ProgressStore store;
  fh::SeedFreshStore(store);
  store.SetInt(fh::keys::kCurrentLevel, 10);
  fh::Engine engine(store, 7);
  fh::AddGameScenes(engine);
  engine.StartScene(fh::kHuntSceneIndex);
  engine.SetQualityLevel(view == kHuntHigh ? 3 : 1);
  const fh::test::TempDir dir;
  fh::FrontEndOptions options;
  options.saveFolder = dir.Path();
  options.hidden = true;
  options.sound = false;
  options.renderScale = static_cast<float>(state.range(1)) / 100.0f;
  auto fe = std::make_unique<fh::FrontEnd>(engine, options);
  if (!fe->Ready()) {
    state.SkipWithError("no OpenGL 3.3 window");
    fh::SetLogToStderr(true);
    return;
  }
  for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
  if (auto* hunt = engine.FindObjectOfType<fh::GameplayHandlerScript>()) hunt->ObjectiveOkBtnClicked();
  for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
  if (view == kHudOnly)
    for (fh::GameObject* root : engine.Roots())
      if (!root->GetComponent<fh::Canvas>()) root->SetActive(false);

  float seconds = 0.0f;
  for (auto _ : state) {
    engine.Step(1.0f / 60.0f);
    seconds += 1.0f / 60.0f;
    fe->Draw(seconds);
    fe->Finish();
  }
  state.counters["draw_calls"] = fe->LastDrawCalls();
  fe.reset();
  fh::SetLogToStderr(true);
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"view", "scale_pct"})
    ->ArgsProduct({{kHudOnly, kHuntLow, kHuntHigh}, {100, 50}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
