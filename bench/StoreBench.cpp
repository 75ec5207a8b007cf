// The progress store on the frame thread: reads and writes against a plain hash map, and the
// end-of-frame commit to a real file.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <unordered_map>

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

}  // namespace
