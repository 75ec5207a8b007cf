// Reading the remote ad switch's document: a server can send a document of any size up to the
// HTTP client's body cap, so reading it must cost in proportion to its size. The figures for
// 1,000, 10,000 and 100,000 members show how the cost grows (per member, it stays flat).
#include <benchmark/benchmark.h>

#include <string>

#include "backends/NlohmannJsonReader.h"
#include "services/AdSwitchDocument.h"

namespace {

// {"com.example.app0":"1.0", ..., "com.fernhollow.game":"1.5"}: `members` members in all.
std::string DocumentOf(int members) {
  std::string text = "{";
  for (int i = 0; i + 1 < members; ++i) text += "\"com.example.app" + std::to_string(i) + "\":\"1.0\",";
  return text + "\"com.fernhollow.game\":\"1.5\"}";
}

void BM_AdSwitchDocumentRead(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  const std::string text = DocumentOf(members);
  const fh::NlohmannJsonReader reader;
  for (auto _ : state) {
    const fh::AdSwitchReading reading = fh::ReadAdSwitchDocument(reader, text, "com.fernhollow.game");
    if (reading.count != members || reading.value != "1.5") state.SkipWithError("the document read wrong");
    benchmark::DoNotOptimize(reading);
  }
  state.SetItemsProcessed(state.iterations() * members);
}
BENCHMARK(BM_AdSwitchDocumentRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
