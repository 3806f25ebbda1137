// The table's hot paths: judging one card into a hand, booking one chip into a bet, and
// whole simulated rounds at the real table with the random policy (history off).
#include "core/GameData.h"
#include "engine/Engine.h"
#include "sim/RandomPolicy.h"
#include "sim/Simulation.h"
#include "table/BlackJackLogic.h"
#include "table/Card.h"
#include "table/PlayercardHolder.h"
#include "table/ScoreController.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Judges a fresh three-card hand (ace, six, nine: soft 17 that falls back to hard 16).
void BM_CardJudged(benchmark::State& state) {
  engine::Engine engine;
  auto& logic = engine.CreateObject("BlackJackLogic").AddComponent<table::BlackJackLogic>();
  auto& hand = engine.CreateObject("Hand").AddComponent<table::PlayercardHolder>();
  table::Card* cards[3];
  const int ranks[3] = {1, 6, 9};
  for (int i = 0; i < 3; ++i) {
    cards[i] = &engine.CreateObject("Card").AddComponent<table::Card>();
    cards[i]->CardIndex = ranks[i];
    cards[i]->CardValue = ranks[i] == 1 ? 11 : ranks[i];
  }
  for (auto _ : state) {
    hand.HandCardValue = 0;
    hand.AceCount = 0;
    hand.HandStatus = core::PlayerStatus::None;
    hand.CardsGot.clear();
    for (table::Card* card : cards) {
      card->AlreadyChecked = false;
      hand.CardsGot.emplace_back(card);
      benchmark::DoNotOptimize(logic.BustedorNotResult(card, hand));
    }
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_CardJudged);

void BM_ChipBooked(benchmark::State& state) {
  engine::Engine engine;
  auto& book = engine.CreateObject("Player").AddComponent<table::ScoreController>();
  book.SetBALANCE(1000000000, true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(book.GetCoinsBetValue(100, 2, 0, true));
    if (book.GetBetAmount(0) > 100000000) {
      book.ClearBet();
      book.SetBALANCE(1000000000, true);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChipBooked);

void BM_SimulatedRound(benchmark::State& state) {
  sim::Simulation simulation(7, std::make_unique<sim::RandomPolicy>(), sim::Simulation::LineSink());
  for (auto _ : state) {
    benchmark::DoNotOptimize(simulation.Run(1));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimulatedRound)->Unit(benchmark::kMicrosecond);

}  // namespace
