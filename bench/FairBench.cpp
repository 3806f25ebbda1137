// The committed-seed shoe's share of a round: committing to a fresh seed, drawing a round's
// cards by it and checking them against the revealed seed, as the single-player table does
// once a round. The check's keyed HMAC and commitment are the dealer's, kept per seed.
#include "fair/FairShoe.h"
#include "fair/RoundProof.h"
#include "fair/ServerSeed.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kCardsPerRound = 6;  // about what a random-policy round draws

fair::ServerSeed SeedNumber(std::uint64_t round) {
  fair::ServerSeed seed{};
  for (std::size_t i = 0; i < sizeof(round); ++i) {
    seed[i] = static_cast<unsigned char>(round >> (8 * i));
  }
  return seed;
}

void BM_FairRoundDealtAndChecked(benchmark::State& state) {
  const std::string clientSeed = "0123456789abcdef";
  std::uint64_t round = 0;
  for (auto _ : state) {
    const fair::ServerSeed seed = SeedNumber(++round);
    const std::string commitment = fair::CommitmentOf(seed);
    fair::FairShoe shoe(seed, clientSeed);
    for (int i = 0; i < kCardsPerRound; ++i) {
      shoe.Draw();
    }
    const fair::ProofVerdict verdict =
        fair::CheckRound(commitment, fair::ToHex(seed), clientSeed, shoe.Drawn());
    if (verdict != fair::ProofVerdict::Sound) {
      state.SkipWithError("a round dealt by the scheme failed its check");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FairRoundDealtAndChecked)->Unit(benchmark::kMicrosecond);

}  // namespace
