#include "app/ScriptCommand.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <sstream>

#include "app/FrameTime.h"
#include "app/GameSession.h"
#include "app/NumberChecks.h"
#ifdef FERNHOLLOW_HAS_DESKTOP
#include "app/MixRecording.h"
#endif
#include "app/SceneInspector.h"
#include "app/ScriptFile.h"
#include "app/ScriptRunner.h"

namespace fh {

class MixRecording;

namespace {

struct ScriptOptions {
  SessionOptions session;
  std::string file;
  double after = 0.0;
  std::string audioOut;  // script only: where the run's mix goes as a WAV file; empty: none
};

// Exit codes of a script run.
constexpr int kScriptHeld = 0;
constexpr int kScriptFailed = 1;   // a step did not hold, or the game could not start
constexpr int kScriptInvalid = 2;  // the script cannot be read, or a line is not a valid step

// Runs the script file in `session`; its exit code (the reason on out or err).
int RunScriptFile(GameSession& session, const std::string& file, CliContext& context, MixRecording* mix) {
  std::string error;
  const std::optional<std::string> text = ReadScriptFile(file, error);
  if (!text) {
    context.err << "fernhollow: " << error << '\n';
    return kScriptInvalid;
  }
  std::istringstream in(*text);
  ScriptRunner runner(
      session.GetEngine(), &session.Clock(),
      [&session, mix] {
        session.Step(kFixedFrameSeconds);
#ifdef FERNHOLLOW_HAS_DESKTOP
        if (mix) mix->Frame(kFixedFrameSeconds);
#else
        (void)mix;
#endif
      },
      context.out, kFixedFrameSeconds);
  if (runner.Run(in)) return kScriptHeld;
  return runner.invalid() ? kScriptInvalid : kScriptFailed;
}

// The session of a script or inspect run, started in its scene and, when there is one, driven
// by the script file; nothing when it cannot start or the script did not hold (the exit code is
// set).
std::unique_ptr<GameSession> RunSession(const ScriptOptions& options, CliContext& context) {
  auto session = std::make_unique<GameSession>(options.session);
  if (!session->Start()) {
    context.exitCode = kScriptFailed;
    return nullptr;
  }
  if (!options.file.empty()) {
    MixRecording* mix = nullptr;
#ifdef FERNHOLLOW_HAS_DESKTOP
    std::unique_ptr<MixRecording> recording;
    if (!options.audioOut.empty()) {
      recording = MixRecording::Start(*session, context.err);
      if (!recording) {
        context.exitCode = kScriptFailed;
        return nullptr;
      }
      mix = recording.get();
    }
#endif
    const int code = RunScriptFile(*session, options.file, context, mix);
#ifdef FERNHOLLOW_HAS_DESKTOP
    // The mix of a run that failed is kept too: it is what was heard up to the failure.
    if (recording && !recording->Save(options.audioOut, context.err) && code == kScriptHeld) {
      context.exitCode = kScriptFailed;
      return nullptr;
    }
#endif
    if (code != kScriptHeld) {
      context.exitCode = code;
      return nullptr;
    }
  }
  return session;
}

}  // namespace

void AddScriptCommands(CLI::App& app, CliContext& context) {
  {
    auto options = std::make_shared<ScriptOptions>();
    CLI::App* cmd = app.add_subcommand("script", "Run a script of player steps headless; exit 1 at the first failed expectation");
    cmd->add_option("file", options->file, "The script")->required();
    AddSessionOptions(*cmd, options->session);
#ifdef FERNHOLLOW_HAS_DESKTOP
    cmd->add_option("--audio-out", options->audioOut, "Mix the run's sound offline into this WAV file");
#endif
    cmd->callback([options, &context] {
      std::unique_ptr<GameSession> session = RunSession(*options, context);
      if (!session) return;
      context.out << "script: every step held\n";
      context.exitCode = ReportUnsavedProgress(*session, context.err) ? 1 : 0;
    });
  }
  {
    auto options = std::make_shared<ScriptOptions>();
    CLI::App* cmd = app.add_subcommand("inspect", "Print the active scene's objects after a script or some seconds");
    cmd->add_option("--script", options->file, "A script to run first");
    cmd->add_option("--after", options->after, "Seconds of game to run first (after the script)")
        ->check(FiniteRange(0.0, ScriptRunner::kMaxStepSeconds));
    AddSessionOptions(*cmd, options->session);
    cmd->callback([options, &context] {
      std::unique_ptr<GameSession> run = RunSession(*options, context);
      if (!run) return;
      GameSession& session = *run;
      const int frames = static_cast<int>(options->after / kFixedFrameSeconds + 0.5);
      for (int i = 0; i < frames && !session.GetEngine().QuitRequested(); ++i) session.Step(kFixedFrameSeconds);
      InspectScene(session.GetEngine(), context.out);
      context.exitCode = ReportUnsavedProgress(session, context.err) ? 1 : 0;
    });
  }
}

}  // namespace fh
