// A simulated player at the real single-player table. It sees the table as a player does
// (the controls that are shown and can be pressed, its own cards, the dealer's face-up
// card) and acts only by pressing those controls; it drives the engine's clock between
// decisions and never sleeps. Owned by the simulation; the table belongs to the engine.
#pragma once

#include "engine/Engine.h"
#include "sim/Policy.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
}  // namespace engine

namespace table {
class CardPlayer;
class PlayerManager;
class UIController;
class ChipsButtonsController;
}  // namespace table

namespace sim {

// What one round cost and returned, as the player saw it.
struct RoundSummary {
  int hands = 0;
  long long staked = 0;
  long long paid = 0;
  std::vector<std::string> outcomes;  // the final status of each hand
};

class TableBot {
 public:
  TableBot(engine::Engine& engine, Policy& policy, engine::Random& random);

  // Waits until betting is open. False when the table never opened it.
  bool WaitForBetting();
  // Bets, deals and plays one round to its settlement; none when the table stopped
  // answering (a round that would never end).
  std::optional<RoundSummary> PlayRound();
  // The balance the player has at the table.
  int Balance() const;
  // Takes free coins as the table grants them; returns the coins granted.
  int TakeFreeCoins();

  // One step at a time, for a table that runs on a clock the bot does not drive (a shared
  // table, whose host decides when betting opens and whose turn it is).
  bool BettingOpen() const;
  // Bets the policy's stake and presses Deal; false when either was refused.
  bool BetAndDeal();
  // Presses the control the policy chooses among those offered; false when none is.
  bool ActIfOffered();
  // Whether any control of the player's turn is offered now.
  bool ControlsOffered() const { return !OfferedControls().empty(); }

 private:
  struct Control {
    Action action;
    engine::Button* button;
  };

  table::PlayerManager& Manager() const;
  table::UIController& Controls() const;
  table::CardPlayer& Player() const;
  bool PlaceBet(int amount);
  std::vector<Control> OfferedControls() const;
  Situation Describe() const;

  engine::Engine& engine_;
  Policy& policy_;
  engine::Random& random_;
};

}  // namespace sim
