// A participant's money book at the table: its coin balance, the bet of each of its two
// possible hands and the text of each hand's last settlement. Owned by its participant, one
// book each; it never checks that the balance covers a bet (chip placement and Deal do that),
// and for the local player every balance change is mirrored into GameData and "CoinsCount".
#pragma once

#include "core/GameEnums.h"
#include "core/GameRecords.h"
#include "engine/Component.h"
#include "engine/ListenerList.h"
#include "engine/Weak.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace table {

class ChipsButtonsController;

class ScoreController : public engine::Component {
 public:
  int CoinCount = 0;                                     // coins; 0 until the participant sets it
  engine::Weak<ChipsButtonsController> ChipsButtonCtrl;  // the table's chip buttons
  std::array<core::HandScoreData, 2> ScoreDatas;         // entry 0 for hand 0, entry 1 for hand 1

  void Awake() override;  // takes the chip buttons from the player's controller

  int GetBalence() const { return CoinCount; }
  // Coins set aside for a payment the table has yet to confirm (a gift sent, paid when the
  // host relays it back): still in the balance, and in what is stored, but not there to stake
  // or to set aside again. Only what is not held can be staked.
  int Available() const { return CoinCount - held_; }
  // Sets `coins` aside; false, and nothing held, when the available balance is short.
  bool Hold(int coins);
  // Gives back what was set aside, at most all of it.
  void Release(int coins);
  void SetBALANCE(int balance, bool localPlayer);
  // Books one chip on the hand: the bet grows by the chip, the balance shrinks by what the
  // bet took in. Returns the hand's new bet. The seat is not used.
  int GetCoinsBetValue(int chipValue, int seatId, int handIndex, bool localPlayer);
  // Bonuses and rewards granted at the table; only the local player's book changes.
  void GetExtraCoins(int coins, bool localPlayer);

  int GetBetAmount(int handIndex) const;
  // Both hands' stakes together, saturating like every other sum of money.
  int TotalBet() const;
  // Sets and returns the hand's bet without touching the balance (another player's bet).
  int SetBetAmount(int handIndex, int betAmount);
  // "+N" or "-N"; no value before the hand's first settlement.
  std::optional<std::string> GetReturnAmount(int handIndex) const;
  // Both bets back to 0; the texts stay until the next settlement of their hand.
  void ClearBet();
  void DoubleTheBet(int handIndex);
  // Hand 0's bet halved, rounded down: the insurance stake.
  int GetHalfBet() const;
  // Re-stores the balance after the insurance chips were booked. The seat is not used.
  void InsurenceTaken(int seatId, bool localPlayer);
  // Pays one settled hand by its status and writes its result text. Returns the coins the
  // settlement added to the balance (0 for a loss), for the round's hand history.
  int CalculateCoinScore(core::PlayerStatus status, int seatId, int playerHandIndex,
                         bool localPlayer);

  // Told after every change of the balance or of a bet, so that what shows them follows
  // the book at once.
  using ChangeListener = std::function<void()>;
  std::size_t AddChangeListener(ChangeListener listener);
  void RemoveChangeListener(std::size_t id);

 private:
  void TellChange();
  void OfferAvailableChips();

  engine::ListenerList<> changeListeners_;
  // The position of the hand in ScoreDatas, or no value (logged) for an index other than 0
  // or 1, so that a bad index from a caller is refused instead of reading past the array.
  std::optional<std::size_t> HandSlot(int handIndex, std::string_view operation) const;

  int held_ = 0;                     // never more than the balance when set aside; not stored
  bool otherPlayerInsured_ = false;  // another seat of a shared table took insurance this round
};

}  // namespace table
