// The single-player table's amount panel: two screen labels with the local player's balance
// and the bet on the table, kept in step with the player's money book. One per table scene,
// built by the scene; it only reads the book and writes its own two labels.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <optional>

namespace engine {
class Text;
}  // namespace engine

namespace scenes {

class PlayerAmount : public engine::Component {
 public:
  static constexpr double kRefreshInterval = 0.25;  // seconds between looks at the book

  engine::Weak<engine::Text> PlayerBalenceText;
  engine::Weak<engine::Text> PlayerBetText;

  void Start() override;  // shows the figures and keeps following them

  void SetPlayerBalence(int balance);
  void SetPlayerBet(int bet);
  // Shows the local player's balance and the bets of both hands; nothing before the player
  // is seated.
  void FollowPlayer();

 private:
  // The figures on the labels, so that a look at an unchanged book writes nothing.
  std::optional<int> shownBalance_;
  std::optional<int> shownBet_;
};

}  // namespace scenes
