// Chooses uniformly among the offered controls and bets a random affordable amount within
// the table limits: it reaches every path of the table, splits and insurance included.
#pragma once

#include "sim/Policy.h"

namespace sim {

class RandomPolicy final : public Policy {
 public:
  int ChooseBet(int balance, int minimum, int maximum, engine::Random& random) override;
  Action ChooseAction(const Situation& situation, const std::vector<Action>& offered,
                      engine::Random& random) override;
};

}  // namespace sim
