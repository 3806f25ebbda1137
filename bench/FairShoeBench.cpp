// What the fair shoe costs a round: the dealer's side (a server seed committed, the pool
// and its HMAC key set up, six cards drawn) and the phone's check of those six cards.
#include "fair/FairShoe.h"
#include "fair/RoundProof.h"
#include "fair/ServerSeed.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCardsInARound = 6;  // about what a simulated round draws

fair::ServerSeed BenchSeed() {
  fair::ServerSeed seed{};
  seed[0] = 7;
  return seed;
}

void BM_FairShoeDealsARound(benchmark::State& state) {
  const fair::ServerSeed seed = BenchSeed();
  for (auto _ : state) {
    benchmark::DoNotOptimize(fair::CommitmentOf(seed));
    fair::FairShoe shoe(seed, "0123456789abcdef");
    for (int card = 0; card < kCardsInARound; ++card) {
      benchmark::DoNotOptimize(shoe.Draw());
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FairShoeDealsARound);

void BM_FairShoeChecksARound(benchmark::State& state) {
  const fair::ServerSeed seed = BenchSeed();
  const std::string commit = fair::CommitmentOf(seed);
  const std::string revealed = fair::ToHex(seed);
  const std::vector<int> shown = fair::SchemeDraws(seed, "0123456789abcdef", kCardsInARound);
  for (auto _ : state) {
    benchmark::DoNotOptimize(fair::CheckRound(commit, revealed, "0123456789abcdef", shown));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FairShoeChecksARound);

}  // namespace
