// Five phones at one shared table in one process (each phone running its whole table, phone 1
// hosting, random policy, no history) against a single table (random policy, no history),
// timed in turns in the same run on the thread's own processor time, so both see the same
// machine: each one's rounds per second, the share of the single table's pace that the shared
// table keeps (asked: at least 0.10), and the bytes of messages per shared round.
#include "core/GameData.h"
#include "sim/RandomPolicy.h"
#include "sim/SharedTableRoom.h"
#include "sim/Simulation.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

constexpr long long kSingleRoundsPerTurn = 2000;
constexpr long long kSharedRoundsPerTurn = 200;  // the last round's settling is shared by a turn

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_FivePhonesAgainstOneTable(benchmark::State& state) {
  sim::SharedTableSettings settings;
  settings.phones = 5;
  settings.seed = 7;
  settings.makePolicy = [] { return std::make_unique<sim::RandomPolicy>(); };
  sim::SharedTableRoom room(std::move(settings));
  // Made last, so its engine is the one current outside the room's phones; the game state is
  // one per process, so the single table's is put back before each of its turns.
  sim::Simulation single(7, std::make_unique<sim::RandomPolicy>(), sim::Simulation::LineSink());
  const core::GameData::Values singleTableState = core::GameData::Capture();
  double singleSeconds = 0.0;
  double sharedSeconds = 0.0;
  long long singleRounds = 0;
  long long sharedRounds = 0;
  double bytes = 0.0;
  for (auto _ : state) {
    core::GameData::Restore(singleTableState);
    const double start = ThreadSeconds();
    const sim::SimulationReport played = single.Run(kSingleRoundsPerTurn);  // counts every turn
    const double between = ThreadSeconds();
    const sim::SharedTableReport report = room.Run(kSharedRoundsPerTurn);
    const double end = ThreadSeconds();
    if (report.stalled) {
      state.SkipWithError("the shared table stalled");
      return;
    }
    if (played.stalled) {
      state.SkipWithError("the single table stalled");
      return;
    }
    singleRounds = played.rounds;
    sharedRounds += report.rounds;
    bytes += static_cast<double>(report.bytes);
    singleSeconds += between - start;
    sharedSeconds += end - between;
  }
  const double singlePace = static_cast<double>(singleRounds) / singleSeconds;
  const double sharedPace = static_cast<double>(sharedRounds) / sharedSeconds;
  state.counters["single_rounds_per_s"] = singlePace;
  state.counters["shared_rounds_per_s"] = sharedPace;
  state.counters["shared_to_single"] = sharedPace / singlePace;
  state.counters["bytes_per_shared_round"] =
      sharedRounds > 0 ? bytes / static_cast<double>(sharedRounds) : 0.0;
}
BENCHMARK(BM_FivePhonesAgainstOneTable)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
