/*
 * Parses the play command into PlayOptions and passes them to a runner registered from elsewhere,
 * so this code needs no window of its own. SetPlayRunner, HasPlayRunner and RunPlay all go through
 * the same PlaySlot, so a runner must be set before RunPlay can start one.
 */
#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "app/FrontEndRunner.h"
#include "app/NumberChecks.h"
#include "app/ShadowsOption.h"

namespace fh {

using PlaySlot = FrontEndRunner<PlayOptions>;

void SetPlayRunner(PlayRunner runner) { PlaySlot::Set(runner); }
bool HasPlayRunner() { return PlaySlot::Has(); }
int RunPlay(const PlayOptions& options, CliContext& context) {
  return PlaySlot::Run(options, context, "; use `fernhollow headless`");
}

void AddPlayCommand(CLI::App& app, CliContext& context) {
  // The options are bound by address to this object, and the callback's copy of the pointer keeps
  // it alive until parsing is done.
  auto options = std::make_shared<PlayOptions>();
  CLI::App* cmd = app.add_subcommand("play", "Play the game in a window (the default with no command)");
  AddSessionOptions(*cmd, options->session);
  cmd->add_option("--script", options->script, "A script of player steps to run in the window");
  cmd->add_flag("--exit-after-script", options->exitAfterScript,
                "End when the script has run (exit 0 when every expectation held)");
  cmd->add_option("--frames", options->frames, "End after this many frames")->check(CLI::NonNegativeNumber);
  cmd->add_option("--frame-stats", options->frameStats,
                  "Write one line per frame to FILE: milliseconds, 3D scale, draw calls, full-screen passes, 3D pixels, triangles, overdraw (the frame before's)");
  // The range starts at 0.25, so a typed 0 is refused and the default 0 can only mean that the
  // option was not given.
  cmd->add_option("--render-scale", options->renderScale,
                  "Draw the 3D view at this share of the window (0.25 to 1; default: chosen to keep 30 frames a second)")
      ->check(FiniteRange(kRenderScaleOptionMin, kRenderScaleOptionMax));
  AddShadowsOption(*cmd, options->shadows);
  cmd->callback([options, &context] { context.exitCode = RunPlay(*options, context); });
}

}  // namespace fh
