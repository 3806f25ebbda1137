// What the fair shoe costs a round: the dealer's side (a server seed committed, the pool
// and its HMAC key set up, six cards drawn) and the check of those six cards by a phone that
// did not deal them.
#include "fair/FairShoe.h"
#include "fair/RoundProof.h"
#include "fair/ServerSeed.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr int kCardsInARound = 6;  // about what a simulated round draws

fair::ServerSeed BenchSeed() {
  fair::ServerSeed seed{};
  seed[0] = 7;
  return seed;
}

void BM_FairShoeDealsARound(benchmark::State& state) {
  // Two client seeds in turn, so that every round's positions are worked out afresh.
  const fair::ServerSeed seed = BenchSeed();
  const std::string clientSeeds[2] = {"0123456789abcdef", "fedcba9876543210"};
  std::size_t turn = 0;
  for (auto _ : state) {
    turn ^= 1U;
    benchmark::DoNotOptimize(fair::CommitmentOf(seed));
    fair::FairShoe shoe(seed, clientSeeds[turn]);
    for (int card = 0; card < kCardsInARound; ++card) {
      benchmark::DoNotOptimize(shoe.Draw());
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FairShoeDealsARound);

void BM_FairShoeChecksARound(benchmark::State& state) {
  // Two client seeds in turn: the positions found for the last seeds are kept, and a phone
  // checking a round dealt elsewhere has none of them.
  const fair::ServerSeed seed = BenchSeed();
  const std::string commit = fair::CommitmentOf(seed);
  const std::string revealed = fair::ToHex(seed);
  const std::string clientSeeds[2] = {"0123456789abcdef", "fedcba9876543210"};
  const std::vector<int> shown[2] = {fair::SchemeDraws(seed, clientSeeds[0], kCardsInARound),
                                     fair::SchemeDraws(seed, clientSeeds[1], kCardsInARound)};
  std::size_t turn = 0;
  for (auto _ : state) {
    turn ^= 1U;
    benchmark::DoNotOptimize(fair::CheckRound(commit, revealed, clientSeeds[turn], shown[turn]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FairShoeChecksARound);

}  // namespace
