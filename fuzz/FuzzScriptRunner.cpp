// The script runner on any bytes as a script: every line goes through the real ScriptRunner
// against the game's menu scene (taps, drags, keys, typing and expectations on real objects).
// The game is built once; each input gets a runner of its own and at most kFramesPerInput real
// frames (later steps still run, on a game that no longer moves), so a long wait costs little.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/FrameTime.h"
#include "app/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "scenes/SceneList.h"

namespace {

constexpr int kFramesPerInput = 120;

struct Game {
  Game() {
    fh::SetLogToStderr(false);
    engine.Services().Set<fh::LocalClock>(&clock);
    fh::AddGameScenes(engine);
    engine.StartScene(fh::kMenuSceneIndex);
    for (int i = 0; i < 10; ++i) engine.Step(fh::kFixedFrameSeconds);
  }
  fh::ProgressStore store;
  fh::ManualLocalClock clock{0};
  fh::Engine engine{store, 1};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game game;
  int frames = 0;
  std::ostringstream out;
  fh::ScriptRunner runner(
      game.engine, &game.clock,
      [&frames] {
        if (frames++ < kFramesPerInput) game.engine.Step(fh::kFixedFrameSeconds);
      },
      out, fh::kFixedFrameSeconds);
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  runner.Run(script);
  return 0;
}
