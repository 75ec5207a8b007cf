#pragma once
// `fernhollow autoplay`: the autoplay bot (Autoplay.h) plays the save headless at 1/60 s frames
// until the last level is completed.
//
//   fernhollow autoplay [--save PATH] [--seed N] [service options] [--start-scene S] [--clock T]
//                       [--stuck-seconds S] [--quiet]
//       one line per level and a summary on stdout; exit 0 when the last level is completed, 1 with
//       the reason when the bot is stuck
#include <optional>
#include <ostream>

#include "app/Autoplay.h"
#include "app/CliContext.h"
#include "app/GameSession.h"

namespace CLI {
class App;
}

namespace fh {

void AddAutoplayCommand(CLI::App& app, CliContext& context);
// One session of the bot: the game started as `session` says, then played by the bot with
// `bot`, its report lines on `out`. Nothing when the session cannot start (it logs why).
std::optional<AutoplayResult> RunAutoplay(const SessionOptions& session, const AutoplayOptions& bot, std::ostream& out);

}  // namespace fh
