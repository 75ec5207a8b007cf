// Whole frames drawn in a hidden 1280 x 720 window by the machine's GL driver (Mesa's llvmpipe on
// a machine without a GPU): the level 10 hunt, after its objective's OK, at LOW and at HIGH,
// against the same window drawing only the sky and the HUD (every 3D object hidden), the sky
// alone (the HUD hidden too) and the HUD alone (the UI renderer over a cleared window, no 3D
// pass), so each floor shows on its own. The 3D
// pass's scale is pinned (100 or 50 per cent) so the figures compare like with like, or, at
// scale_pct 0, chosen by the front end against its frame budget as in play (the frames are
// presented, so the swap counts and the scale follows them; it settles over 200 frames before
// the measured ones, and the counter `scale` is where it ended; a pinned scale's first 30 frames,
// where the driver compiles its code, are not measured either). Each iteration steps the game
// one frame, draws it and waits for the GPU. Skipped without a display (run under xvfb-run).
// BM_PrepareHuntFrame measures the CPU side of the HIGH frame alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "desktop/FrontEnd.h"
#include "desktop/GlApi.h"
#include "desktop/Renderer3D.h"
#include "desktop/SceneView.h"
#include "desktop/UiRenderer.h"
#include "hunt/GameplayHandlerScript.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "progress/FreshStore.h"
#include "kinds/StoreKeys.h"
#include "scenes/SceneList.h"
#include "tests/support/TempDir.h"

namespace {

enum View { kHudOnly = 0, kHuntLow = 1, kHuntHigh = 3, kSkyOnly = 4, kUiOnly = 5 };

// The level 10 hunt at `quality`, after its objective's OK and its opening fade, in a hidden
// window; `ready` is false (with the reason given to the benchmark) without a display or a GL 3.3
// window.
struct HuntInWindow {
  fh::ProgressStore store;
  std::unique_ptr<fh::Engine> engine;
  fh::test::TempDir dir;
  std::unique_ptr<fh::FrontEnd> fe;
  bool ready = false;

  HuntInWindow(benchmark::State& state, int quality, float renderScale) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      state.SkipWithError("no display (run under xvfb-run)");
      return;
    }
    fh::SetLogToStderr(false);
    fh::SeedFreshStore(store);
    store.Set(fh::keys::kCurrentLevel, 10);
    engine = std::make_unique<fh::Engine>(store, 7);
    fh::AddGameScenes(*engine);
    engine->StartScene(fh::kHuntSceneIndex);
    engine->SetQualityLevel(quality);
    fh::FrontEndOptions options;
    options.saveFolder = dir.Path();
    options.hidden = true;
    options.sound = false;
    options.renderScale = renderScale;
    fe = std::make_unique<fh::FrontEnd>(*engine, options);
    if (!fe->Ready()) {
      state.SkipWithError("no OpenGL 3.3 window");
      return;
    }
    for (int i = 0; i < 30; ++i) engine->Step(1.0f / 60.0f);
    if (auto* hunt = engine->FindObjectOfType<fh::GameplayHandlerScript>()) hunt->ObjectiveOkBtnClicked();
    // Past the scene's opening fade (a full-screen black image for its first 2 s), so every
    // measured frame is one of play rather than of the fade.
    for (int i = 0; i < 150; ++i) engine->Step(1.0f / 60.0f);
    ready = true;
  }
  ~HuntInWindow() {
    fe.reset();  // the window goes before the engine it draws
    fh::SetLogToStderr(true);
  }
};

void BM_WindowFrame(benchmark::State& state) {
  const auto view = static_cast<View>(state.range(0));
  HuntInWindow hunt(state, view == kHuntHigh ? 3 : 1, static_cast<float>(state.range(1)) / 100.0f);
  if (!hunt.ready) return;
  fh::Engine& engine = *hunt.engine;
  if (view == kHudOnly || view == kSkyOnly || view == kUiOnly)
    for (fh::GameObject* root : engine.Roots())
      if (view == kSkyOnly || !root->GetComponent<fh::Canvas>()) root->SetActive(false);
  // The HUD alone: the front end's own UI pass, as its Draw runs it after the 3D pass.
  std::unique_ptr<fh::UiRenderer> ui;
  if (view == kUiOnly && !(ui = std::make_unique<fh::UiRenderer>())->Init()) {
    state.SkipWithError("the UI renderer could not start");
    return;
  }

  float seconds = 0.0f;
  const bool chosen = state.range(1) == 0;
  auto frame = [&] {
    engine.Step(1.0f / 60.0f);
    seconds += 1.0f / 60.0f;
    if (ui) {
      const int w = hunt.fe->Width(), h = hunt.fe->Height();
      fh::glBindFramebuffer(GL_FRAMEBUFFER, 0);
      fh::glViewport(0, 0, w, h);
      fh::glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      fh::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      fh::FrameGlStats() = {};
      ui->Render(engine, fh::FindSceneView(engine), w, h, seconds);
      ui->Batch().End();
    } else if (chosen) {
      hunt.fe->Present(seconds);
    } else {
      hunt.fe->Draw(seconds);
    }
    hunt.fe->Finish();
  };
  // The first frames in a new window also compile the driver's code for each program and
  // target (once a launch, not once a frame): they are drawn before the measured ones.
  for (int i = 0; i < (chosen ? 200 : 30); ++i) frame();
  for (auto _ : state) frame();
  state.counters["draw_calls"] = ui ? fh::FrameGlStats().drawCalls : hunt.fe->LastDrawCalls();
  state.counters["scale"] = hunt.fe->RenderScaleNow();
}

// The CPU side of a hunt frame alone (the engine's list of visuals, culling, the draw list, posing
// every visible creature): the level 10 hunt at HIGH, as above, without the GL passes.
void BM_PrepareHuntFrame(benchmark::State& state) {
  HuntInWindow hunt(state, 3, 0.0f);
  if (!hunt.ready) return;
  fh::Engine& engine = *hunt.engine;
  hunt.fe->Draw(1.0f);  // makes the terrain's mesh once
  const float aspect = static_cast<float>(hunt.fe->Width()) / static_cast<float>(hunt.fe->Height());
  float seconds = 1.0f;
  for (auto _ : state) {
    state.PauseTiming();
    engine.Step(1.0f / 60.0f);
    const fh::SceneView view = fh::FindSceneView(engine);
    state.ResumeTiming();
    seconds += 1.0f / 60.0f;
    hunt.fe->SceneRenderer()->Prepare(engine, view, aspect, hunt.fe->Height(), seconds);
  }
}
BENCHMARK(BM_PrepareHuntFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_WindowFrame)
    ->ArgNames({"view", "scale_pct"})
    ->ArgsProduct({{kHudOnly, kHuntLow, kHuntHigh, kSkyOnly}, {100, 50, 0}})
    ->Args({kUiOnly, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
