// What one draw costs: the buffered ChaCha20 keystream amortised over a refill, plus the
// unbiased reduction to a range (a shoe shuffle draws once per card).
#include "engine/Random.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RandomRangeInt(benchmark::State& state) {
  engine::Random random = engine::Random::FromSeed(1, "bench");
  for (auto _ : state) {
    benchmark::DoNotOptimize(random.Range(0, 416));  // an eight-deck shoe
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomRangeInt);

void BM_RandomRangeFloat(benchmark::State& state) {
  engine::Random random = engine::Random::FromSeed(1, "bench");
  for (auto _ : state) {
    benchmark::DoNotOptimize(random.Range(-0.5f, 0.5f));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomRangeFloat);

}  // namespace
