#include "web/WebGame.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "app/GameFrontEnd.h"
#include "app/GameSession.h"
#include "app/ServiceSet.h"
#include "desktop/FrontEnd.h"
#include "desktop/FrameClock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Navigation.h"
#include "progress/ScreenShotScript.h"
#include "web/BrowserHaptics.h"
#include "web/BrowserSaveStorage.h"
#include "web/BrowserUrlOpener.h"
#include "web/FetchHttpClient.h"
#include "web/FrameTimer.h"
#include "web/PageCalls.h"
#include "web/TestHook.h"

extern "C" void fh_page_hidden();

namespace fh {

namespace {

// Everything the frames need; made once and kept for the life of the page (the browser ends it).
struct WebRun {
  explicit WebRun(const SessionOptions& options) : session(options) {}
  GameSession session;
  BrowserHaptics haptics;
  std::unique_ptr<FrontEnd> frontEnd;
  GraphicsInfo graphics;
  double start = 0.0;  // ms (emscripten_get_now)
  double last = 0.0;
  std::uint64_t flushedCommits = 0;
  std::uint64_t handedOverCommits = 0;  // the commit count at the last hiding's one-write copy
};

WebRun* g_run = nullptr;  // the page's run, once it has started

void Frame(void* arg) {
  WebRun& run = *static_cast<WebRun*>(arg);
  FrameTimer::Begin();
  run.frontEnd->PumpEvents();
  const double now = emscripten_get_now();
  const float dt = std::min(static_cast<float>((now - run.last) / 1000.0), kMaxFrameSeconds);
  run.last = now;
  run.session.Step(dt);
  run.frontEnd->Present(static_cast<float>((now - run.start) / 1000.0));
  FrameTimer::End();
  PageCalls::AfterFrame();
  const std::uint64_t commits = run.session.Store().Commits();
  if (commits != run.flushedCommits) {
    run.flushedCommits = commits;
    BrowserSaveStorage::Flush();
  }
  if (run.session.GetEngine().QuitRequested()) {
    // A page cannot close itself: the game stops here, hands its save over, and the page shows
    // that it is closed, with a way to play on (fhGameClosed, web/page-screens.js).
    fh_page_hidden();
    emscripten_cancel_main_loop();
    EM_ASM({
      if (typeof fhGameClosed === 'function') fhGameClosed();
    });
  }
}

std::unique_ptr<HttpClient> MakeFetchClient(const std::string&) { return std::make_unique<FetchHttpClient>(); }
std::unique_ptr<UrlOpener> MakeTabOpener(const StoreLinks& links) { return std::make_unique<BrowserUrlOpener>(links); }

}  // namespace

int RunWebGame(const PlayOptions& options, CliContext& context) {
  SetHttpClientMaker(&MakeFetchClient);
  SetUrlOpenerMaker(&MakeTabOpener);
  SessionOptions sessionOptions = options.session;
  sessionOptions.window = true;
  // The levels' meshes come in the page's data (web/Web.cmake): a page has no thread to build on.
  Navigation::SetShippedFolder("/navmesh");
  auto* run = new WebRun(sessionOptions);  // lives as long as the page
  Engine& engine = run->session.GetEngine();
  engine.Services().Set<Haptics>(&run->haptics);

  FrontEndOptions frontOptions = GameFrontEndOptions(sessionOptions, run->session);
  frontOptions.renderScale = options.renderScale;
  frontOptions.madeAhead = "/made-ahead";  // by the page's build (web/Web.cmake)
  run->frontEnd = std::make_unique<FrontEnd>(engine, frontOptions);
  if (!run->frontEnd->Ready()) {
    context.err << "fernhollow: no WebGL 2 context could be had (see the log above)\n";
    return 1;
  }
  run->graphics = run->frontEnd->Graphics();
  engine.Services().Set<GraphicsInfo>(&run->graphics);
  GameObject* capture = engine.CreateObject("DeveloperCapture");
  capture->AddComponent<ScreenShotScript>();
  capture->SurviveSceneLoads();
  if (!run->session.Start()) return 1;
  // The first commit (a fresh save's keys) reaches the browser before the first frame.
  run->flushedCommits = run->session.Store().Commits();
  BrowserSaveStorage::Flush();

  TestHook::Attach(run->session, *run->frontEnd);
  PageCalls::Attach(run->session, *run->frontEnd);
  g_run = run;
  run->start = run->last = emscripten_get_now();
  // 0 frames a second: the browser's animation frame; no simulated infinite loop, so main
  // returns and the page keeps the run.
  emscripten_set_main_loop_arg(&Frame, run, 0, 0);
  return 0;
}

}  // namespace fh

// The page is being hidden or closed (web/save-storage.js): what waits for its commit (floats
// gather for up to half a second) is committed now, and unless nothing was committed since the
// last hiding, the save goes to the browser in the one write a closing page still gets.
extern "C" EMSCRIPTEN_KEEPALIVE void fh_page_hidden() {
  fh::WebRun* run = fh::g_run;
  if (!run) return;
  const std::string problem = run->session.FlushSave();
  if (!problem.empty()) fh::Log("The page is hidden and " + problem);
  const std::uint64_t commits = run->session.Store().Commits();
  if (commits == run->handedOverCommits) return;
  run->handedOverCommits = run->flushedCommits = commits;
  fh::BrowserSaveStorage::FlushNow();
}
