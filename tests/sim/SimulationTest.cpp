/*
 * Plays seeded simulations with a given policy and holds the report against the JSON history lines
 * the same run wrote. Simulate returns both in a SimulatedRun, so a test can recount hands, stakes
 * and payouts from the text and compare them with the report's totals. The strategy table and the
 * interval test run no simulation: they fill a Situation or a SimulationReport by hand and check
 * the computed answer.
 */
#include "HistoryChecker.h"

#include "sim/BasicStrategyPolicy.h"
#include "sim/RandomPolicy.h"
#include "sim/Simulation.h"
#include "sim/StandPolicy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>

namespace sim {
namespace {

struct SimulatedRun {
  SimulationReport report;
  std::string history;
};

SimulatedRun Simulate(std::uint64_t seed, std::unique_ptr<Policy> policy, long long rounds) {
  SimulatedRun run;
  std::ostringstream lines;
  // The callback writes into lines by reference, so lines is declared before simulation and
  // outlives it.
  Simulation simulation(seed, std::move(policy),
                        [&lines](std::string_view line) { lines << line << '\n'; });
  run.report = simulation.Run(rounds);
  run.history = lines.str();
  return run;
}

TEST(SimulationTest, RandomPlayObeysTheTableRulesAndBalancesToTheCoin) {
  const SimulatedRun run = Simulate(7, std::make_unique<RandomPolicy>(), 400);
  ASSERT_FALSE(run.report.stalled);
  EXPECT_EQ(run.report.rounds, 400);
  std::istringstream lines(run.history);
  const std::vector<std::string> violations = testing::CheckHistory(lines);
  for (const std::string& violation : violations) {
    ADD_FAILURE() << violation;
  }

  long long staked = 0;
  long long paid = 0;
  long long hands = 0;
  // CheckHistory has already read from the first stream, so the recount takes a fresh one over the
  // same text.
  std::istringstream again(run.history);
  for (std::string line; std::getline(again, line);) {
    const nlohmann::json entry = nlohmann::json::parse(line);
    if (entry.contains("grant")) {
      continue;
    }
    for (const auto& hand : entry["players"][0]["hands"]) {
      ++hands;
      // The bet counts once per hand, while the payout is summed over the hand's whole list of
      // settlements.
      staked += hand["bet"].get<long long>();
      for (const auto& settlement : hand["settlements"]) {
        paid += settlement["payout"].get<long long>();
      }
    }
  }
  EXPECT_EQ(run.report.hands, hands);
  EXPECT_EQ(run.report.staked, staked);
  EXPECT_EQ(run.report.paid, paid);
  EXPECT_GT(run.report.outcomes.size(), 4U) << "random play reaches many outcomes";
}

TEST(SimulationTest, ASeedReplaysTheSameCardsAndChoices) {
  const SimulatedRun first = Simulate(11, std::make_unique<RandomPolicy>(), 60);
  const SimulatedRun second = Simulate(11, std::make_unique<RandomPolicy>(), 60);
  const SimulatedRun other = Simulate(12, std::make_unique<RandomPolicy>(), 60);
  // RandomPolicy is built without a seed, so equal histories show that its choices follow the seed
  // given to Simulation. Seed 12 then rules out a history that ignores the seed.
  EXPECT_EQ(first.history, second.history);
  EXPECT_NE(first.history, other.history);
}

TEST(SimulationTest, TheStandPolicyOnlyStandsAndBetsTheMinimum) {
  const SimulatedRun run = Simulate(3, std::make_unique<StandPolicy>(), 80);
  ASSERT_EQ(run.report.rounds, 80);
  std::istringstream lines(run.history);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json entry = nlohmann::json::parse(line);
    for (const auto& hand : entry["players"][0]["hands"]) {
      // Two actions leave room for a declined insurance followed by the stand.
      EXPECT_LE(hand["actions"].size(), 2U) << line;
      EXPECT_EQ(hand["bet"], 100) << line;
      for (const auto& action : hand["actions"]) {
        EXPECT_TRUE(action == "stand" || action == "insurance_no") << line;
      }
    }
  }
}

struct StrategyCase {
  const char* name;
  // Aces are entered as 11. The softAces count beside them is handed to the policy as written, not
  // worked out from the cards.
  std::vector<int> cards;
  int softAces;
  int dealer;
  Action expected;
};

TEST(SimulationTest, BasicStrategyPlaysTheUsualTable) {
  const StrategyCase cases[] = {
      {"split aces", {11, 11}, 1, 10, Action::Split},
      {"split eights against a ten", {8, 8}, 0, 10, Action::Split},
      {"tens stand", {10, 10}, 0, 6, Action::Stand},
      {"double eleven against a six", {5, 6}, 0, 6, Action::Double},
      {"hit twelve against a two", {10, 2}, 0, 2, Action::Hit},
      {"stand sixteen against a six", {10, 6}, 0, 6, Action::Stand},
      {"hit soft seventeen against a ten", {11, 6}, 1, 10, Action::Hit},
      {"four cards keep hitting fifteen", {2, 3, 4, 6}, 0, 6, Action::Hit},
  };
  for (const StrategyCase& row : cases) {
    SCOPED_TRACE(row.name);
    Situation situation;
    situation.cardValues = row.cards;
    situation.softAces = row.softAces;
    situation.handValue = 0;
    for (int value : row.cards) {
      situation.handValue += value;
    }
    // Two aces add up to 22, so one of them drops to 1 and the hand is 12 with softAces still 1.
    // Ace and six stay at 17. One subtraction is enough because no row holds more than two aces.
    if (row.softAces > 0 && situation.handValue > 21) {
      situation.handValue -= 10;
    }
    situation.dealerUpValue = row.dealer;
    EXPECT_EQ(BasicStrategyPolicy::Preferred(situation), row.expected);
  }
}

TEST(SimulationTest, TheReturnsIntervalFollowsTheSpreadOfTheRounds) {
  // Rounds of stake 10 that pay 0 or 20 alternately: a return of 1 with a per-round
  // standard deviation of 10 coins, so the half width is 1.96 * 10 / sqrt(n) / 10.
  SimulationReport report;
  constexpr int kRounds = 10000;
  for (int round = 0; round < kRounds; ++round) {
    ++report.rounds;
    report.AddRound(10, round % 2 == 0 ? 0 : 20);
  }
  EXPECT_DOUBLE_EQ(report.ReturnToPlayer(), 1.0);
  // With n = 10000 the half width is about 0.0196. Dividing the variance by n or by n - 1 changes
  // that by about 0.000001, so the tolerance accepts either.
  EXPECT_NEAR(report.ReturnHalfWidth95(), 1.959964 / 100.0, 1e-5);

  SimulationReport steady;  // every round pays the same: no spread at all
  for (int round = 0; round < 50; ++round) {
    ++steady.rounds;
    steady.AddRound(10, 15);
  }
  EXPECT_DOUBLE_EQ(steady.ReturnToPlayer(), 1.5);
  EXPECT_NEAR(steady.ReturnHalfWidth95(), 0.0, 1e-12);
}

}  // namespace
}  // namespace sim
