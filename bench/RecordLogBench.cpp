// What one hand history entry costs to append: to the memory log, which the simulator fills at
// hundreds of thousands of rounds a second, and to the SQLite log, where each append waits for
// the fsync that makes it durable (so it is timed on the wall clock). The record is one round of
// three seats, about 600 bytes of compact JSON.
#include "BenchTempFolder.h"
#include "engine/MemoryRecordLog.h"
#include "platform/SqliteRecordLog.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

const std::string kRecord =
    R"({"round":48213,"at":"2024-05-01T20:15:03Z","seed":"a41f09c3","dealer":{"cards":["KS",)"
    R"("7H"],"total":17},"seats":[{"seat":1,"player":"Ada","bet":25,"hands":[{"cards":["AS",)"
    R"("9D"],"total":20,"actions":["stand"],"result":"win","payout":25}]},{"seat":2,)"
    R"("player":"Bo","bet":50,"hands":[{"cards":["8C","8D"],"total":16,"actions":["split"],)"
    R"("result":"split"},{"cards":["8C","3H","KD"],"total":21,"actions":["hit","stand"],)"
    R"("result":"win","payout":50}]},{"seat":3,"player":"Cy","bet":10,"insurance":5,)"
    R"("hands":[{"cards":["5H","6C","JD"],"total":21,"actions":["double"],"result":"win",)"
    R"("payout":20}]}],"shoe":{"decks":6,"left":241}})";

// A fixed count of appends into one growing log, as in a simulator run: the vector's growth is
// part of the cost, and memory stays bounded (about 60 MB).
void BM_MemoryAppend(benchmark::State& state) {
  engine::MemoryRecordLog log;
  for (auto _ : state) {
    log.Append(kRecord);
  }
  benchmark::DoNotOptimize(log.Count());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRecord.size()));
}
BENCHMARK(BM_MemoryAppend)->Iterations(100'000);

void BM_SqliteAppend(benchmark::State& state) {
  const bench::BenchTempFolder folder;
  auto log = platform::SqliteRecordLog::Open(folder.Database());
  for (auto _ : state) {
    log->Append(kRecord);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRecord.size()));
}
BENCHMARK(BM_SqliteAppend)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
