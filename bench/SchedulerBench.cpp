// What one scheduled call costs the engine: scheduling, the heap, the lookup of its
// target and the call itself, and the same for a routine's timed wait.
#include "engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public engine::Component {
 public:
  void Tick() { ++ticks; }
  engine::Routine Waits(int steps) {
    for (int step = 0; step < steps; ++step) {
      co_await engine::WaitForSeconds{0.5};
      ++ticks;
    }
  }
  long ticks = 0;
};

// Schedules a batch of one-shot calls at spread-out delays and runs them all.
void BM_ScheduledCall(benchmark::State& state) {
  engine::Engine engine;
  auto& ticker = engine.CreateObject("ticker").AddComponent<Ticker>();
  const auto batch = state.range(0);
  for (auto _ : state) {
    for (int64_t i = 0; i < batch; ++i) {
      ticker.Invoke(&Ticker::Tick, 0.001 * static_cast<double>(i % 97));
    }
    engine.Advance(0.1);
  }
  benchmark::DoNotOptimize(ticker.ticks);
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_ScheduledCall)->Arg(8)->Arg(256);

// A repeating call firing once per due time, as the deal rhythm does.
void BM_RepeatingCall(benchmark::State& state) {
  engine::Engine engine;
  auto& ticker = engine.CreateObject("ticker").AddComponent<Ticker>();
  ticker.InvokeRepeating(&Ticker::Tick, 0.0, 0.5);
  for (auto _ : state) {
    engine.Advance(0.5);
  }
  state.SetItemsProcessed(static_cast<int64_t>(ticker.ticks));
}
BENCHMARK(BM_RepeatingCall);

void BM_RoutineWait(benchmark::State& state) {
  engine::Engine engine;
  auto& ticker = engine.CreateObject("ticker").AddComponent<Ticker>();
  for (auto _ : state) {
    ticker.StartCoroutine(ticker.Waits(4));
    engine.Advance(2.0);
  }
  state.SetItemsProcessed(static_cast<int64_t>(ticker.ticks));
}
BENCHMARK(BM_RoutineWait);

}  // namespace
