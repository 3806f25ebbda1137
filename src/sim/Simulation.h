// Plays rounds at the real single-player table, headless, with one policy, and keeps the
// figures a simulation reports: rounds, hands, coins staked and paid, and how hands ended.
// Everything it does goes through the table's own controls (see TableBot); a seed fixes the
// shoe and the policy's choices, so a run can be replayed.
#pragma once

#include "engine/Engine.h"
#include "engine/RecordLog.h"
#include "sim/Policy.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sim {

struct SimulationReport {
  long long rounds = 0;
  long long hands = 0;
  long long staked = 0;                       // coins put on hands, doubles and insurance included
  long long paid = 0;                         // coins the settlements returned
  long long grants = 0;                       // free-coin grants taken when the balance ran low
  std::map<std::string, long long> outcomes;  // final status of each hand, by name
  bool stalled = false;                       // the table stopped answering before the last round
  // Sums over rounds of staked², paid² and staked·paid, for the spread of the return.
  double stakedSquares = 0;
  double paidSquares = 0;
  double stakedTimesPaid = 0;

  double ReturnToPlayer() const { return staked > 0 ? double(paid) / double(staked) : 0.0; }
  // Half the width of the 95% confidence interval of the return to player, treating each
  // round as one sample of (staked, paid) and the return as their ratio (delta method).
  double ReturnHalfWidth95() const;
  void AddRound(long long roundStaked, long long roundPaid);
};

class Simulation {
 public:
  // Where settled rounds and grants go, one JSON object per line; may be null.
  using LineSink = std::function<void(std::string_view line)>;

  Simulation(std::uint64_t seed, std::unique_ptr<Policy> policy, LineSink history);
  ~Simulation();

  // Plays up to `rounds` rounds; `progress` (if set) is told after each round.
  SimulationReport Run(long long rounds, const std::function<void(long long)>& progress = {});

 private:
  class RoundLog;

  engine::Engine engine_;
  std::unique_ptr<Policy> policy_;
  engine::Random policyRandom_;
  LineSink history_;
  SimulationReport report_;
};

}  // namespace sim
