/*
 * Sets up an engine holding the single-player table, then plays rounds on it and sums up what they
 * cost and returned. The constructor prepares the global game state, the seeds and the record sink
 * before it loads the scene. Run loops over one TableBot: wait for betting, top up a low balance,
 * play, add the summary to the report. The report and the policy's random stream belong to the
 * object, so a second Run goes on from the first one's totals.
 */
#include "sim/Simulation.h"

#include "core/GameAmounts.h"
#include "core/GameData.h"
#include "core/SceneNames.h"
#include "engine/Log.h"
#include "engine/StoreBatch.h"
#include "lobby/AddCoins.h"
#include "scenes/SinglePlayerTableScene.h"
#include "sim/LineRecordLog.h"
#include "sim/TableBot.h"
#include "table/UIController.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sim {

// Leaves `rounds` alone: Run counts the round itself, and ReturnHalfWidth95 relies on one call
// here per counted round. The products are formed in double because squares of large stakes could
// overflow a long long.
void SimulationReport::AddRound(long long roundStaked, long long roundPaid) {
  staked += roundStaked;
  paid += roundPaid;
  const double s = double(roundStaked);
  const double p = double(roundPaid);
  stakedSquares += s * s;
  paidSquares += p * p;
  stakedTimesPaid += s * p;
}

double SimulationReport::ReturnHalfWidth95() const {
  // One round has no sample variance (n - 1 would be 0), and a zero stake would make the mean
  // stake a zero divisor.
  if (rounds < 2 || staked <= 0) {
    return 0.0;
  }
  const double n = double(rounds);
  const double ratio = ReturnToPlayer();
  const double meanStake = double(staked) / n;
  // Sample variance of paid - ratio * staked, whose mean is zero by the ratio's definition.
  const double residualSquares =
      paidSquares - 2 * ratio * stakedTimesPaid + ratio * ratio * stakedSquares;
  // Rounding can push the sum slightly below zero when each round pays nearly the same ratio, and
  // the square root would then be NaN. For rounds (100, 200) and (100, 0) the ratio is 1, the
  // residual sum 40000 - 40000 + 20000 = 20000, and the half width 1.96 * 100 / 100 = 1.96.
  const double variance = std::max(0.0, residualSquares / (n - 1));
  constexpr double kZ95 = 1.959964;
  return kZ95 * std::sqrt(variance / n) / meanStake;
}

Simulation::Simulation(std::uint64_t seed, std::unique_ptr<Policy> policy, LineSink history)
    : Simulation(seed, std::move(policy), std::move(history), std::nullopt) {}

Simulation::Simulation(std::uint64_t seed, std::unique_ptr<Policy> policy, Stores stores)
    : Simulation(seed, std::move(policy), LineSink(), std::move(stores)) {}

Simulation::Simulation(std::uint64_t seed, std::unique_ptr<Policy> policy, LineSink history,
                       std::optional<Stores> stores)
    : policy_(std::move(policy)),
      policyRandom_(engine::Random::FromSeed(seed, "policy")),
      history_(std::move(history)),
      stored_(stores.has_value()) {
  constexpr int kStartingBalance = 100000;
  // The reset comes first, as the limits and the balance are set on top of it. This state lives
  // outside the object, so building a second Simulation resets it for the first as well.
  core::GameData::ResetToInitialValues();
  core::GameData::SelectedLevelData = core::GameAmounts::kFirstTableLimits;
  core::GameData::PlayerBalence = kStartingBalance;
  table::UIController::isInsuranceTaken = false;
  engine_.SeedRandom(seed);
  if (stores) {
    const engine::PreferenceStore& preferences = *stores->preferences;
    // A stored balance replaces the starting one. It is read before the store is handed to the
    // engine; both pointers in `stores` must be set.
    if (preferences.HasKey("CoinsCount")) {
      core::GameData::PlayerBalence = preferences.GetInt("CoinsCount");
    }
    engine_.SetPreferences(std::move(stores->preferences));
    engine_.SetRecords(std::move(stores->records));
  } else {
    engine_.SetRecords(std::make_unique<LineRecordLog>(history_));
  }
  // Long frames: nothing in a round needs to be drawn, and every scheduled call still runs
  // at its own due time.
  engine_.SetFrameLength(0.5);
  scenes::RegisterSinglePlayerTable(engine_);
  engine_.LoadFirstScene(core::SceneNames::kBlackJackSinglePlayer);
}

Simulation::~Simulation() = default;

// A store takes precedence over the sink. With neither, it returns early, since calling an empty
// std::function throws.
void Simulation::RecordGrant(int granted, int balanceAfter) {
  if (!history_ && !stored_) {
    return;
  }
  const std::string line = lobby::GrantEntry(granted, balanceAfter);
  if (stored_) {
    engine_.Records().Append(line);
  } else {
    history_(line);
  }
}

SimulationReport Simulation::Run(long long rounds, const std::function<void(long long)>& progress) {
  TableBot bot(engine_, *policy_, policyRandom_);
  for (long long round = 0; round < rounds; ++round) {
    if (!bot.WaitForBetting()) {
      report_.stalled = true;
      break;
    }
    // A balance equal to the minimum still plays; with a minimum of 100, a balance of 99 takes
    // coins.
    if (bot.Balance() < core::GameData::SelectedLevelData.MinimumBetAmount) {
      // The coins and their line reach a store together.
      const engine::StoreBatch together(engine_);
      const int granted = bot.TakeFreeCoins();
      ++report_.grants;
      RecordGrant(granted, bot.Balance());
    }
    const std::optional<RoundSummary> summary = bot.PlayRound();
    if (!summary) {
      report_.stalled = true;
      break;
    }
    // Reached only after a settlement, so a round that stalls adds nothing to the figures.
    ++report_.rounds;
    report_.hands += summary->hands;
    report_.AddRound(summary->staked, summary->paid);
    for (const std::string& outcome : summary->outcomes) {
      ++report_.outcomes[outcome];
    }
    if (progress) {
      progress(report_.rounds);
    }
  }
  return report_;
}

}  // namespace sim
