// The save's disk traffic: bytes the process hands to the kernel for writing (the save file, its
// journal and the analytics file) per minute of game played, over a whole autoplay run of the ten
// levels from a fresh save at 1/60 s frames. Target: under 1 MB per minute of play.
#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/AutoplayCommand.h"
#include "bench/AutoplaySession.h"
#include "platform/Log.h"
#include "tests/support/TempDir.h"

namespace {

// The process's "wchar" from /proc/self/io: every byte passed to write(2) and its kin, whether
// or not it has reached the device yet. 0 when the file cannot be read.
double BytesWrittenByProcess() {
  std::ifstream io("/proc/self/io");
  std::string name;
  double value = 0.0;
  while (io >> name >> value)
    if (name == "wchar:") return value;
  return 0.0;
}

void BM_SaveTrafficPerMinute(benchmark::State& state) {
  fh::SetLogToStderr(false);
  double bytes = 0.0;
  double gameSeconds = 0.0;
  for (auto _ : state) {
    const fh::test::TempDir dir;
    const fh::SessionOptions options = fh::bench::AutoplaySession(dir.Path());
    std::ostringstream out;
    const double before = BytesWrittenByProcess();
    const std::optional<fh::AutoplayResult> result = fh::RunAutoplay(options, fh::AutoplayOptions{}, out);
    bytes += BytesWrittenByProcess() - before;  // the session is closed: its exit commit counts
    if (!result || !result->completed) {
      state.SkipWithError("the bot did not finish every level");
      break;
    }
    gameSeconds += result->gameSeconds;
  }
  fh::SetLogToStderr(true);
  if (gameSeconds > 0.0) {
    state.counters["bytes_per_min"] = bytes / (gameSeconds / 60.0);
    state.counters["game_min"] = gameSeconds / 60.0 / static_cast<double>(state.iterations());
  }
}
BENCHMARK(BM_SaveTrafficPerMinute)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
