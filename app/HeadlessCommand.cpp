/*
 * Runs a game session for a set number of equal frames with no window, optionally recording its
 * sound. The command's callback passes the parsed options to RunHeadless, which starts the
 * session, steps it, prints a summary and commits the save.
 */
#include "app/HeadlessCommand.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "app/NumberChecks.h"
#ifdef FERNHOLLOW_HAS_DESKTOP
#include "app/MixRecording.h"
#endif

namespace fh {

void AddHeadlessCommand(CLI::App& app, CliContext& context) {
  auto options = std::make_shared<HeadlessOptions>();
  CLI::App* cmd = app.add_subcommand("headless", "Run the game without a window at a fixed frame time");
  AddSessionOptions(*cmd, options->session);
  cmd->add_option("--frames", options->frames, "Number of frames to run")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  cmd->add_option("--dt", options->dt, "Frame time in seconds")
      ->check(FiniteRange(1e-6, 1.0))
      ->capture_default_str();
#ifdef FERNHOLLOW_HAS_DESKTOP
  cmd->add_option("--audio-out", options->audioOut, "Mix the run's sound offline into this WAV file");
#endif
  cmd->callback([options, &context] { context.exitCode = RunHeadless(*options, context); });
}

int RunHeadless(const HeadlessOptions& options, CliContext& context) {
  GameSession session(options.session);
  if (!session.Start()) return 1;
  Engine& engine = session.GetEngine();
#ifdef FERNHOLLOW_HAS_DESKTOP
  std::unique_ptr<MixRecording> mix;
  // Without an output file the recording stays null and is skipped below; with one, a recording
  // that cannot start ends the run before its first frame.
  if (!options.audioOut.empty() && !(mix = MixRecording::Start(session, context.err))) return 1;
#endif
  int frame = 0;
  // A quit is noticed before the next frame, so `frame` counts frames really run: a quit during
  // the third of 600 leaves 3.
  for (; frame < options.frames && !engine.QuitRequested(); ++frame) {
    session.Step(options.dt);
#ifdef FERNHOLLOW_HAS_DESKTOP
    if (mix) mix->Frame(options.dt);
#endif
  }
#ifdef FERNHOLLOW_HAS_DESKTOP
  if (mix && !mix->Save(options.audioOut, context.err)) return 1;
#endif

  context.out << "headless: " << frame << " frames of " << options.dt << " s, game time " << engine.GameTime()
              << " s, scene '" << (engine.ActiveSceneIndex() >= 0 ? engine.ActiveSceneName() : std::string())
              << "'\n";
  // This call is what commits the remaining progress, so a run that played through still exits 1
  // when its save cannot be written.
  return ReportUnsavedProgress(session, context.err) ? 1 : 0;
}

}  // namespace fh
