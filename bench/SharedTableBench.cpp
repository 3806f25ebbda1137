// Shared rounds of five phones at one table in one process (each phone running its whole
// table, phone 1 hosting, random policy, no history), beside BM_SimulatedRound's single
// table: the ratio of their rounds per second and the bytes of messages per shared round.
#include "sim/RandomPolicy.h"
#include "sim/SharedTableRoom.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_SharedRoundOfFivePhones(benchmark::State& state) {
  sim::SharedTableSettings settings;
  settings.phones = 5;
  settings.seed = 7;
  settings.makePolicy = [] { return std::make_unique<sim::RandomPolicy>(); };
  sim::SharedTableRoom room(std::move(settings));
  constexpr long long kRoundsPerBatch = 50;  // the last round's settling is shared by a batch
  long long rounds = 0;
  double bytes = 0;
  for (auto _ : state) {
    const sim::SharedTableReport report = room.Run(kRoundsPerBatch);
    rounds += report.rounds;
    bytes += static_cast<double>(report.bytes);
  }
  state.SetItemsProcessed(rounds);
  state.counters["bytes_per_round"] = rounds > 0 ? bytes / static_cast<double>(rounds) : 0.0;
}
BENCHMARK(BM_SharedRoundOfFivePhones)->Unit(benchmark::kMillisecond);

}  // namespace
