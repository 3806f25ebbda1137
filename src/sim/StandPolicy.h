// Always stands (and refuses insurance), betting the table minimum: the simplest player.
#pragma once

#include "sim/Policy.h"

namespace sim {

class StandPolicy final : public Policy {
 public:
  int ChooseBet(int balance, int minimum, int maximum, engine::Random& random) override;
  Action ChooseAction(const Situation& situation, const std::vector<Action>& offered,
                      engine::Random& random) override;
};

}  // namespace sim
