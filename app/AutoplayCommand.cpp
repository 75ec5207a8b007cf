#include "app/AutoplayCommand.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "platform/Log.h"

namespace fh {
namespace {

struct AutoplayCommandOptions {
  SessionOptions session;
  double stuckSeconds = 120.0;
  bool quiet = false;
};

}  // namespace

void AddAutoplayCommand(CLI::App& app, CliContext& context) {
  auto options = std::make_shared<AutoplayCommandOptions>();
  CLI::App* cmd = app.add_subcommand("autoplay", "Let the bot play the save headless until level 10 is completed");
  AddSessionOptions(*cmd, options->session);
  cmd->add_option("--stuck-seconds", options->stuckSeconds, "Game seconds without progress before the bot gives up")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  cmd->add_flag("--quiet", options->quiet, "Keep the game's debug log off stderr");
  cmd->callback([options, &context] {
    if (options->quiet) SetLogToStderr(false);
    GameSession session(options->session);
    if (!session.Start()) {
      context.exitCode = 1;
      return;
    }
    AutoplayOptions bot;
    bot.stuckSeconds = options->stuckSeconds;
    Autoplay autoplay(session.GetEngine(), [&session, &bot] { session.Step(bot.frameSeconds); }, context.out, bot);
    const AutoplayResult result = autoplay.Run();
    if (options->quiet) SetLogToStderr(true);
    context.exitCode = result.completed ? 0 : 1;
  });
}

}  // namespace fh
