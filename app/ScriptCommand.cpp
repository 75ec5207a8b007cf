#include "app/ScriptCommand.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <memory>

#include "app/FrameTime.h"
#include "app/GameSession.h"
#include "app/SceneInspector.h"
#include "app/ScriptRunner.h"

namespace fh {
namespace {

struct ScriptOptions {
  SessionOptions session;
  std::string file;
  double after = 0.0;
};

// Runs the script file in `session`; false (message on out) when it failed or cannot be read.
bool RunScriptFile(GameSession& session, const std::string& file, CliContext& context) {
  std::ifstream in(file);
  if (!in) {
    context.err << "fernhollow: cannot read the script '" << file << "'\n";
    return false;
  }
  ScriptRunner runner(session.GetEngine(), &session.Clock(), [&session] { session.Step(kFixedFrameSeconds); },
                      context.out, kFixedFrameSeconds);
  return runner.Run(in);
}

// The session of a script or inspect run, started in its scene and, when there is one, driven
// by the script file; nothing when it cannot start or the script failed (exit 1 is set).
std::unique_ptr<GameSession> RunSession(const ScriptOptions& options, CliContext& context) {
  auto session = std::make_unique<GameSession>(options.session);
  if (!session->Start() || (!options.file.empty() && !RunScriptFile(*session, options.file, context))) {
    context.exitCode = 1;
    return nullptr;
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
    cmd->add_option("--after", options->after, "Seconds of game to run first (after the script)")->check(CLI::NonNegativeNumber);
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
