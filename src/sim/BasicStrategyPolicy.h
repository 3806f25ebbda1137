// The usual basic strategy for a shoe game where the dealer stands on soft 17, with one
// change for this table: a four-card hand keeps hitting a hard 16 or less, because a fifth
// card that does not go over 21 pays three times the stake at once. Never takes insurance.
// Bets the table minimum.
#pragma once

#include "sim/Policy.h"

namespace sim {

class BasicStrategyPolicy final : public Policy {
 public:
  int ChooseBet(int balance, int minimum, int maximum, engine::Random& random) override;
  Action ChooseAction(const Situation& situation, const std::vector<Action>& offered,
                      engine::Random& random) override;

  // What the strategy wants before asking what is offered.
  static Action Preferred(const Situation& situation);
};

}  // namespace sim
