// How a simulated player decides: how much to bet, and which of the controls the table
// offers right now to press. Policies see only what a player at the table would see.
#pragma once

#include "engine/Random.h"

#include <string_view>
#include <vector>

namespace sim {

enum class Action { Hit, Stand, Double, Split, InsuranceYes, InsuranceNo };

std::string_view ActionName(Action action);
// Whether `action` is among the offered controls.
bool Offered(const std::vector<Action>& offered, Action action);

// The player's view when a decision is due.
struct Situation {
  std::vector<int> cardValues;  // the current hand's cards, ace 11, pictures 10, in order
  int handValue = 0;            // as the table counts it
  int softAces = 0;             // aces still counted as 11
  int dealerUpValue = 0;        // the dealer's face-up card, ace 11
  int handCount = 1;            // 2 after a split
};

class Policy {
 public:
  virtual ~Policy() = default;
  // A stake in [minimum, maximum] the balance covers; the caller ensures one exists.
  virtual int ChooseBet(int balance, int minimum, int maximum, engine::Random& random) = 0;
  // One of `offered`, which is never empty.
  virtual Action ChooseAction(const Situation& situation, const std::vector<Action>& offered,
                              engine::Random& random) = 0;
};

}  // namespace sim
