/*
 * Lowers a player's balance through its money book, with one shared helper that refuses amounts
 * the book cannot cover.
 */
#include "social/GiftPayment.h"

#include "table/CardPlayer.h"
#include "table/HandHistory.h"
#include "table/ScoreController.h"

namespace social {
namespace {

bool TakeFrom(table::CardPlayer& player, int amount, bool localPlayer) {
  table::ScoreController* book = player.ScoreCtrl;
  // A negative amount would raise the balance, so it is refused; a balance of 10 pays 10 and
  // leaves 0.
  if (book == nullptr || amount < 0 || book->GetBalence() < amount) {
    return false;
  }
  player.COINBalence = book->GetBalence() - amount;
  book->SetBALANCE(player.COINBalence, localPlayer);
  return true;
}

}  // namespace

bool PayAmount(table::CardPlayer& localPlayer, int Amount) {
  if (!TakeFrom(localPlayer, Amount, true)) {
    return false;
  }
  // Reached only after the balance was lowered, so a refused payment leaves no history entry.
  if (table::HandHistory* history = table::HandHistory::Reference(); history != nullptr) {
    history->NoteGiftPaid(Amount);
  }
  return true;
}

void PayPlayer(table::CardPlayer& otherPlayer, int PayingAmount) {
  TakeFrom(otherPlayer, PayingAmount, false);
}

}  // namespace social
