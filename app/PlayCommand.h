#pragma once
// `fernhollow play` (and `fernhollow` with no command): the game in a window.
//
//   fernhollow [play] [session options] [--script FILE [--exit-after-script]] [--frames N]
//
// The executable that has a window registers its runner (app/WindowRun.h) with SetPlayRunner
// before RunCli, so the command line run in-process (the tests) never opens one unasked. Without
// a runner (a build without the front end), `play` says so and exits 1, and no arguments runs the
// game headless.
#include <string>

#include "app/CliContext.h"
#include "app/GameSession.h"

namespace CLI {
class App;
}

namespace fh {

// What --render-scale may pin the 3D pass's share of the window to.
inline constexpr double kRenderScaleOptionMin = 0.25;
inline constexpr double kRenderScaleOptionMax = 1.0;

struct PlayOptions {
  SessionOptions session;
  std::string script;             // a script of player steps (ScriptRunner.h) run in the window
  bool exitAfterScript = false;   // end when the script has run; the exit code is its result
  int frames = 0;                 // end after this many frames (0: when the window closes)
  std::string frameStats;         // a file of one line per frame (its milliseconds first)
  float renderScale = 0.0f;       // the 3D pass's share of the window; 0: chosen per frame
  // "on": the shadow map and multisampling at MED and HIGH even on a software renderer
  // (which leaves them out by default: "auto").
  std::string shadows = "auto";
};

using PlayRunner = int (*)(const PlayOptions& options, CliContext& context);
void SetPlayRunner(PlayRunner runner);
bool HasPlayRunner();
// Runs the game in the window with the registered runner; 1 with a message when there is none.
int RunPlay(const PlayOptions& options, CliContext& context);

void AddPlayCommand(CLI::App& app, CliContext& context);

}  // namespace fh
