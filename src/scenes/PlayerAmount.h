// The single-player table's amount panel: two screen labels with the local player's balance
// and the bet on the table, kept in step with the player's money book: it listens to the
// book from the moment the player is seated, so a label changes in the same call as the
// figure. One per table scene, built by the scene; it only reads the book and writes its own
// two labels.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Weak.h"

#include <cstddef>
#include <optional>

namespace engine {
class Text;
}  // namespace engine

namespace table {
class ScoreController;
}  // namespace table

namespace scenes {

class PlayerAmount : public engine::Component {
 public:
  engine::Weak<engine::Text> PlayerBalenceText;
  engine::Weak<engine::Text> PlayerBetText;

  // Waits for the player, then follows the figures; at a shared table it hides itself.
  void Start() override;
  void OnDestroy() override;  // stops listening to the book

  void SetPlayerBalence(int balance);
  void SetPlayerBet(int bet);
  // Shows the local player's balance and the bets of both hands; nothing before the player
  // is seated.
  void FollowPlayer();

 private:
  engine::Routine ListenWhenSeated();

  engine::Weak<table::ScoreController> book_;  // the book listened to
  std::size_t listener_ = 0;
  // The figures on the labels, so that a look at an unchanged book writes nothing.
  std::optional<int> shownBalance_;
  std::optional<int> shownBet_;
};

}  // namespace scenes
