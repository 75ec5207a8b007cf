// The autoplay bot through every level of the level table from a fresh save, headless at 1/60 s frames.
// Target: at least 200 game seconds per wall second ("game_s_per_s").
#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>

#include "app/AutoplayCommand.h"
#include "bench/AutoplaySession.h"
#include "platform/Log.h"
#include "tests/support/TempDir.h"

namespace {

void BM_AutoplayAllLevels(benchmark::State& state) {
  fh::SetLogToStderr(false);
  double gameSeconds = 0.0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      const fh::test::TempDir dir;
      const fh::SessionOptions options = fh::bench::AutoplaySession(dir.Path());
      std::ostringstream out;
      state.ResumeTiming();
      const std::optional<fh::AutoplayResult> result = fh::RunAutoplay(options, fh::AutoplayOptions{}, out);
      state.PauseTiming();
      if (!result) {
        state.SkipWithError("the session did not start");
      } else {
        if (!result->completed) state.SkipWithError(("the bot did not finish: " + result->reason).c_str());
        gameSeconds += result->gameSeconds;
        frames += static_cast<std::int64_t>(result->frames);
      }
    }  // the save's folder goes, untimed
    state.ResumeTiming();
  }
  fh::SetLogToStderr(true);
  state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayAllLevels)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
