// The autoplay bot through all ten levels from a fresh save, headless at 1/60 s frames.
// Target: at least 200 game seconds per wall second ("game_s_per_s").
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "platform/Log.h"

namespace {

void BM_AutoplayAllLevels(benchmark::State& state) {
  fh::SetLogToStderr(false);
  double gameSeconds = 0.0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string dir = (std::filesystem::temp_directory_path() / "fernhollow-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
      state.SkipWithError("no temporary folder for the save");
      break;
    }
    fh::SessionOptions options;
    options.run.save.save = (std::filesystem::path(dir) / "save.db").string();
    options.run.seed = 1;
    options.clock = "2024-01-01 12:00";
    state.ResumeTiming();
    {
      fh::GameSession session(options);
      session.Start();
      fh::AutoplayOptions bot;
      std::ostringstream out;
      fh::Autoplay autoplay(session.GetEngine(), [&] { session.Step(bot.frameSeconds); }, out, bot);
      const fh::AutoplayResult result = autoplay.Run();
      if (!result.completed) state.SkipWithError(("the bot did not finish: " + result.reason).c_str());
      gameSeconds += result.gameSeconds;
      frames += static_cast<std::int64_t>(result.frames);
    }
    state.PauseTiming();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    state.ResumeTiming();
  }
  fh::SetLogToStderr(true);
  state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayAllLevels)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
