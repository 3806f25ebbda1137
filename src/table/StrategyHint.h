// The table's strategy hint: at the player's turn a press shows on the alert line the play
// the computed strategy rates best for the hand being played against the dealer's up card,
// among the plays the table offers right now. Outside the player's turn it says when hints
// are given. One per table scene, on the hint button's object; it never plays for the player.
#pragma once

#include "engine/Component.h"
#include "table/StrategyTable.h"

#include <optional>
#include <string>

namespace table {

class StrategyHint : public engine::Component {
 public:
  void ShowHint();
  // The hint's text now, or no value outside the player's turn.
  std::optional<std::string> HintText() const;

 private:
  std::optional<HandInView> HandAtTurn() const;
};

}  // namespace table
