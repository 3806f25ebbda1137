// The table's rule book: how one new card changes a hand, when the dealer stops drawing and
// how the open player hands compare with the dealer's at the end of a round. One per table
// scene. Pure bookkeeping on hands: it never deals, waits, pays or draws anything.
#pragma once

#include "core/GameRecords.h"
#include "engine/Component.h"
#include "engine/Weak.h"
#include "table/Card.h"
#include "table/PlayercardHolder.h"

#include <vector>

namespace table {

class CardPlayer;

class BlackJackLogic : public engine::Component {
 public:
  static BlackJackLogic* Reference();

  // Judges a card just added to the hand, or just turned face up: updates HandCardValue,
  // AceCount and the card's AlreadyChecked. The caller stores the result in HandStatus.
  core::ProcessedResult BustedorNotResult(Card* cardsPicked, PlayercardHolder& playerHand);
  // True when the dealer stops drawing.
  bool CheckDealerStatus(CardPlayer& dealer);
  // Gives every open player hand its final status against the dealer's hand.
  void CheckNormalPlayerStatus(PlayercardHolder& dealerHand,
                               const std::vector<engine::Weak<CardPlayer>>& bettedPlayers);
};

}  // namespace table
