// The progress store on the frame thread: reads and writes against a plain hash map, and the
// end-of-frame commit to a real file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "backends/SqliteStoreBackend.h"
#include "bench/AllocationCounter.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/StringMap.h"
#include "tests/support/TempDir.h"

namespace {

// The store's own map type, as a plain map to measure it against.
using Map = fh::StringMap<int>;
using FloatMap = fh::StringMap<float>;

// About as many keys as a played save holds.
constexpr int kKeys = 60;

void FillStore(fh::ProgressStore& store) {
  for (int n = 0; n < kKeys; ++n) store.SetInt("Key" + std::to_string(n), n);
  store.SetInt("AnimalsKilled", 42);
  store.SetFloat("Distance2", 1.0f);
  store.Commit();
}

void ReportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs_per_op"] = benchmark::Counter(
      static_cast<double>(fh::bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_StoreReadInt(benchmark::State& state) {
  fh::ProgressStore store;
  FillStore(store);
  const std::string_view key = "AnimalsKilled";
  const std::size_t before = fh::bench::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(key);
    benchmark::DoNotOptimize(store.GetInt(key, 0));
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_StoreReadInt);

void BM_MapReadBaseline(benchmark::State& state) {
  Map map;
  for (int n = 0; n < kKeys; ++n) map.emplace("Key" + std::to_string(n), n);
  map.emplace("AnimalsKilled", 42);
  const std::string_view key = "AnimalsKilled";
  const std::size_t before = fh::bench::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(key);
    auto it = map.find(key);
    benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_MapReadBaseline);

void BM_StoreWriteFloat(benchmark::State& state) {
  fh::ProgressStore store;
  FillStore(store);
  const std::string_view key = "Distance2";
  float value = 0.0f;
  const std::size_t before = fh::bench::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(key);
    store.SetFloat(key, value += 0.5f);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_StoreWriteFloat);

void BM_MapWriteBaseline(benchmark::State& state) {
  FloatMap map;
  for (int n = 0; n < kKeys; ++n) map.emplace("Key" + std::to_string(n), static_cast<float>(n));
  map.emplace("Distance2", 1.0f);
  const std::string_view key = "Distance2";
  float value = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(key);
    map.find(key)->second = (value += 0.5f);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MapWriteBaseline);

// The frame a moving wolf makes: two floats written, then the end-of-frame commit, to a file in
// a temp folder (WAL journal, synchronous=NORMAL).
void BM_StoreCommitFrame(benchmark::State& state) {
  const fh::test::TempDir dir;
  fh::ProgressStore store(std::make_unique<fh::SqliteStoreBackend>(dir / "save.db"));
  FillStore(store);
  float value = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    store.SetFloat("Distance2", value += 0.5f);
    store.SetFloat("Distance5", value);
    state.ResumeTiming();
    store.Commit();
  }
}
BENCHMARK(BM_StoreCommitFrame)->Unit(benchmark::kMicrosecond);

// The longest of 10,000 frame commits: each frame writes two floats and an int (a balance, so
// the frame's end commits at once; play commits far less often) and ends, 1 ms apart (the rest
// of a frame, shortened), so the checkpoints the journal calls for run beside them; any
// checkpoint or journal work that lands inside a frame's commit shows here. A frame that finds
// a checkpoint running leaves its writes to a later frame (never waits); those frames are
// counted apart (deferred_frames) and are not among the 10,000.
//
// Beside each commit runs the control: plain arithmetic as long as a usual commit (the median of
// a first 500, not counted), timed right after it. Its worst is what the machine's own
// scheduling (another program, the kernel, a stalled disk elsewhere) added to a stretch of
// work as short as a commit while the commits ran, so a worst commit far above the control's
// is the store's, and one beside a control of the same order says the run was disturbed: the
// label says which. Counters over the 10,000: worst_ms, p99_ms, median_ms, and control_worst_ms,
// control_p99_ms of the runs beside them.
void BM_StoreCommitWorst(benchmark::State& state) {
  constexpr int kCommits = 10'000;
  constexpr int kCalibration = 500;
  std::vector<double> ms, control;
  double deferred = 0.0;
  volatile double sink = 0.0;
  auto arithmetic = [&sink](long steps) {
    for (long i = 0; i < steps; ++i) sink = sink + static_cast<double>(i) * 0.5;
  };
  for (auto _ : state) {
    state.PauseTiming();
    const fh::test::TempDir dir;
    auto store = std::make_unique<fh::ProgressStore>(std::make_unique<fh::SqliteStoreBackend>(dir / "save.db"));
    FillStore(*store);
    state.ResumeTiming();
    float value = 0.0f;
    int cash = 0;
    double seconds = 0.0;
    long steps = 0;  // the control's length, once calibrated
    std::vector<double> first;
    for (int commits = 0; commits < kCommits;) {
      store->SetFloat("Distance2", value += 0.5f);
      store->SetFloat("Distance5", value);
      store->SetInt("Cash", ++cash);
      const auto start = std::chrono::steady_clock::now();
      store->EndFrame(seconds += 1.0 / 60);
      const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      state.PauseTiming();
      if (store->HasUncommitted()) {
        ++deferred;
      } else if (steps == 0) {
        first.push_back(took);
        if (first.size() == kCalibration) {
          std::nth_element(first.begin(), first.begin() + kCalibration / 2, first.end());
          const double median = first[kCalibration / 2];
          // Arithmetic steps that take about the median commit.
          for (steps = 1000;; steps *= 2) {
            const auto from = std::chrono::steady_clock::now();
            arithmetic(steps);
            if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count() >= median)
              break;
          }
        }
      } else {
        ms.push_back(took);
        ++commits;
        const auto from = std::chrono::steady_clock::now();
        arithmetic(steps);
        control.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      state.ResumeTiming();
    }
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  std::sort(control.begin(), control.end());
  const double worst = ms.back(), controlWorst = control.back();
  state.counters["worst_ms"] = worst;
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["control_worst_ms"] = controlWorst;
  state.counters["control_p99_ms"] = control[control.size() * 99 / 100];
  state.counters["deferred_frames"] = deferred / static_cast<double>(state.iterations());
  // A control stretched to a quarter of the worst commit or more: stalls of the machine of the
  // same order as the worst commit, which may then be the machine's rather than the store's.
  char label[128];
  std::snprintf(label, sizeof label, "worst %.2f ms, control's worst %.2f ms%s", worst, controlWorst,
                controlWorst >= worst * 0.25 ? ": disturbed run" : "");
  state.SetLabel(label);
}
BENCHMARK(BM_StoreCommitWorst)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
