#include "app/WindowRun.h"

#include <sstream>

#include "app/FrameTime.h"
#include "app/GameFrontEnd.h"
#include "app/ScriptFile.h"
#include "app/ScriptRunner.h"
#include "desktop/FrameClock.h"
#include "desktop/FrontEnd.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "progress/ScreenShotScript.h"

namespace fh {

int RunWindowGame(const PlayOptions& options, CliContext& context) {
  SessionOptions sessionOptions = options.session;
  sessionOptions.window = true;
  GameSession session(sessionOptions);
  Engine& engine = session.GetEngine();

  FrontEndOptions frontOptions = GameFrontEndOptions(sessionOptions, session);
  frontOptions.frameStats = options.frameStats;
  frontOptions.renderScale = options.renderScale;
  frontOptions.fullLookOnCpu = options.shadows == "on";
  frontOptions.focusLossTaps = options.script.empty();
  frontOptions.warmUpDraws = true;
  frontOptions.frameBudgetMs = 0.0f;  // the played quality's frame rate
  FrontEnd frontEnd(engine, frontOptions);
  if (!frontEnd.Ready()) {
    context.err << "fernhollow: no window with OpenGL 3.3 could be opened (see the log above); "
                   "`fernhollow headless` runs the game without one\n";
    return 1;
  }

  // The settings tell the player when the quality levels change only the draw distance here.
  GraphicsInfo graphics = frontEnd.Graphics();
  engine.Services().Set<GraphicsInfo>(&graphics);

  // The developer capture lives beside every scene, so F saves a screenshot anywhere in the game.
  GameObject* capture = engine.CreateObject("DeveloperCapture");
  capture->AddComponent<ScreenShotScript>();
  capture->SurviveSceneLoads();

  if (!session.Start()) return 1;

  FrameClock clock;
  bool open = true;
  int frames = 0;
  auto limitReached = [&] { return options.frames > 0 && frames >= options.frames; };

  int exitCode = 0;
  if (!options.script.empty()) {
    std::string error;
    const std::optional<std::string> text = ReadScriptFile(options.script, error);
    if (!text) {
      context.err << "fernhollow: " << error << '\n';
      return 1;
    }
    std::istringstream in(*text);
    // Each script frame is a drawn frame; a closed window lets the script finish unseen.
    ScriptRunner runner(
        engine, &session.Clock(),
        [&] {
          if (open) open = frontEnd.PumpEvents();
          session.Step(kFixedFrameSeconds);
          ++frames;
          if (open) frontEnd.Present(clock.SinceStart());
        },
        context.out, kFixedFrameSeconds);
    const bool ok = runner.Run(in);
    context.out << (ok ? "script: every step held\n" : "script: failed\n");
    exitCode = ok ? 0 : 1;
  }

  if (options.script.empty() || !options.exitAfterScript) {
    // From here the player has the window.
    frontEnd.SetFocusLossTaps(true);
    clock.Restart();
    while (open && !engine.QuitRequested() && !limitReached()) {
      open = frontEnd.PumpEvents();
      session.Step(clock.EndFrame());
      ++frames;
      frontEnd.Present(clock.SinceStart());
    }
  }
  // Like the headless commands: a run whose progress did not reach the file exits 1, whatever
  // else it did.
  return ReportUnsavedProgress(session, context.err) ? 1 : exitCode;
}

}  // namespace fh
