#pragma once
// `fernhollow headless`: the game run without a window at a fixed frame time, from the boot
// splash (or --start-scene), for a number of frames or until the game quits. The same save,
// seed, clock and frame count give the same run.
#include "app/CliContext.h"
#include "app/FrameTime.h"
#include "app/GameSession.h"

#include <string>

namespace CLI {
class App;
}

namespace fh {

struct HeadlessOptions {
  SessionOptions session;
  int frames = 600;                 // 10 s of game at the default frame time
  float dt = kFixedFrameSeconds;    // seconds per frame
  std::string audioOut;             // where the run's mix goes as a WAV file; empty: none
};

void AddHeadlessCommand(CLI::App& app, CliContext& context);
// Returns the exit code.
int RunHeadless(const HeadlessOptions& options, CliContext& context);

}  // namespace fh
