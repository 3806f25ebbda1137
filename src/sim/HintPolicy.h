// Plays the table's strategy hint: every decision is the offered play the table's computed
// strategy rates best; insurance is refused and the table minimum is bet. The simulator
// measures the return the hint gives.
#pragma once

#include "sim/Policy.h"

namespace sim {

class HintPolicy final : public Policy {
 public:
  int ChooseBet(int balance, int minimum, int maximum, engine::Random& random) override;
  Action ChooseAction(const Situation& situation, const std::vector<Action>& offered,
                      engine::Random& random) override;
};

}  // namespace sim
