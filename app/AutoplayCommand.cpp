/*
 * Registers the autoplay subcommand and runs one bot session for it. Parsing fills a shared
 * options struct, which the callback reads afterwards. RunAutoplay starts the session, gives the
 * bot a function that steps it, and saves once the bot stops; the callback turns the outcome into
 * the exit code.
 */
#include "app/AutoplayCommand.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "app/NumberChecks.h"
#include "platform/Log.h"
#include "scenes/levels/LevelTable.h"

namespace fh {
namespace {

struct AutoplayCommandOptions {
  SessionOptions session;
  double stuckSeconds = 120.0;
  bool quiet = false;
};

// Keeps the debug log off stderr while it lives, when `off`.
class StderrLogOff {
 public:
  explicit StderrLogOff(bool off) : off_(off) {
    if (off_) SetLogToStderr(false);
  }
  // Turns the log on rather than restoring an earlier setting, so these objects should not be
  // nested.
  ~StderrLogOff() {
    if (off_) SetLogToStderr(true);
  }
  StderrLogOff(const StderrLogOff&) = delete;
  StderrLogOff& operator=(const StderrLogOff&) = delete;

 private:
  bool off_;
};

}  // namespace

std::optional<AutoplayResult> RunAutoplay(const SessionOptions& session, const AutoplayOptions& bot, std::ostream& out) {
  GameSession game(session);
  if (!game.Start()) return std::nullopt;
  Autoplay autoplay(game.GetEngine(), [&game, &bot] { game.Step(bot.frameSeconds); }, out, bot);
  AutoplayResult result = autoplay.Run();
  // Runs for a stuck bot too, so the progress it made is saved.
  result.saveProblem = game.FlushSave();
  return result;
}

void AddAutoplayCommand(CLI::App& app, CliContext& context) {
  // Shared with the callback, which runs after this function has returned.
  auto options = std::make_shared<AutoplayCommandOptions>();
  CLI::App* cmd = app.add_subcommand(
      "autoplay", "Let the bot play the save headless until level " + std::to_string(kHuntLevelCount) + " is completed");
  AddSessionOptions(*cmd, options->session);
  cmd->add_option("--stuck-seconds", options->stuckSeconds, "Game seconds without progress before the bot gives up")
      ->check(FiniteRange(0.1, 86400.0))  // NaN would never count as stuck
      ->capture_default_str();
  cmd->add_flag("--quiet", options->quiet, "Keep the game's debug log off stderr");
  cmd->callback([options, &context] {
    const StderrLogOff quiet(options->quiet);
    AutoplayOptions bot;
    bot.stuckSeconds = options->stuckSeconds;
    const std::optional<AutoplayResult> result = RunAutoplay(options->session, bot, context.out);
    if (result && !result->saveProblem.empty()) context.err << "fernhollow: " << result->saveProblem << '\n';
    // A completed run whose save failed still exits with 1.
    context.exitCode = result && result->completed && result->saveProblem.empty() ? 0 : 1;
  });
}

}  // namespace fh
