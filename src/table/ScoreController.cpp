#include "table/ScoreController.h"

#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "engine/StoreBatch.h"
#include "table/ChipsButtonsController.h"
#include "table/HandHistory.h"
#include "table/PlayerManager.h"
#include "table/UIController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace table {
namespace {

using core::PlayerStatus;

// Money is 32-bit. Sums are taken in 64 bits and a result past the range stays at its end
// (in practice the largest int) instead of wrapping: signed overflow is undefined and would
// turn a large balance negative. The table limits keep real play far below this.
int SaturateToInt(std::int64_t amount) {
  constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(amount, kLowest, kHighest));
}

int SaturatingAdd(int amount, std::int64_t change) {
  return SaturateToInt(static_cast<std::int64_t>(amount) + change);
}

// What settling one hand gives: the coins returned to the balance and the hand's new text
// (no value: the previous text stays).
struct Payout {
  int coins = 0;
  std::optional<std::string> alertText;
};

Payout Returned(std::int64_t coins) {
  const int paid = SaturateToInt(coins);
  return {paid, "+" + std::to_string(paid)};
}

Payout NothingChanges() { return {}; }

// The winnings of a blackjack are taken in single precision, as the game has always paid them:
// from 2^24 coins on, the bet loses its low bits before it is multiplied.
std::int64_t BlackjackWinnings(int bet) {
  const auto wholeBet = static_cast<std::int64_t>(std::floor(static_cast<float>(bet)));
  return static_cast<std::int64_t>(std::floor(static_cast<float>(wholeBet) * 1.5F));
}

Payout BlackjackPayout(int bet) {
  const int winnings = SaturateToInt(BlackjackWinnings(bet));
  return {SaturatingAdd(bet, winnings), "+" + std::to_string(winnings)};
}

// With insurance the bet holds the main bet and the insurance chips, so four thirds of it
// return about twice the main bet: the main bet wins at even money, the insurance is lost.
Payout WonPayout(int bet, bool insuranceTaken) {
  const std::int64_t stake = bet;
  return Returned(insuranceTaken ? (4 * stake) / 3 : 2 * stake);
}

// A dealer blackjack after insurance returns two thirds of the bet, about the main bet.
Payout InsuredPayout(int bet, bool insuranceTaken) {
  return insuranceTaken ? Returned(2 * (static_cast<std::int64_t>(bet) / 3)) : NothingChanges();
}

Payout PayoutFor(PlayerStatus status, int bet, bool insuranceTaken) {
  switch (status) {
    case PlayerStatus::Push:
      return {bet, std::nullopt};
    case PlayerStatus::Won:
      return WonPayout(bet, insuranceTaken);
    case PlayerStatus::BlackJack:
      return BlackjackPayout(bet);
    case PlayerStatus::Busted:
    case PlayerStatus::Failed:
      return {0, "-" + std::to_string(bet)};
    case PlayerStatus::TwentyOne:
      return {0, "+0"};
    case PlayerStatus::FiveDragons:
      return Returned(3 * static_cast<std::int64_t>(bet));
    case PlayerStatus::Insured:
      return InsuredPayout(bet, insuranceTaken);
    case PlayerStatus::None:
    case PlayerStatus::PlayerCardDoubled:
    case PlayerStatus::RewardGot:
    case PlayerStatus::Wasted:
      return NothingChanges();
  }
  return NothingChanges();  // a number outside the enumeration
}

}  // namespace

void ScoreController::Awake() {
  if (PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager")) {
    ChipsButtonCtrl = manager->ChipsButtonCtrl;
  }
}

void ScoreController::SetBALANCE(int balance, bool localPlayer) {
  CoinCount = balance;
  if (localPlayer) {
    core::GameData::PlayerBalence = CoinCount;
    GetEngine().Preferences().SetInt(core::PreferenceKeys::kCoinsCount, CoinCount);
    OfferAvailableChips();
  }
  TellChange();
}

// Only the local player sets coins aside, so only its chip buttons follow what is held.
void ScoreController::OfferAvailableChips() {
  if (ChipsButtonsController* chips = ChipsButtonCtrl.Get()) {
    chips->UpdateChipButtonsStatus(Available());
  }
}

bool ScoreController::Hold(int coins) {
  if (coins < 0 || Available() < coins) {
    return false;
  }
  held_ += coins;
  OfferAvailableChips();
  TellChange();
  return true;
}

void ScoreController::Release(int coins) {
  held_ -= std::clamp(coins, 0, held_);
  OfferAvailableChips();
  TellChange();
}

std::size_t ScoreController::AddChangeListener(ChangeListener listener) {
  return changeListeners_.Add(std::move(listener));
}

void ScoreController::RemoveChangeListener(std::size_t id) { changeListeners_.Remove(id); }

void ScoreController::TellChange() {
  if (!changeListeners_.Empty()) {
    changeListeners_.Notify(*this);
  }
}

int ScoreController::GetCoinsBetValue(int chipValue, int /*seatId*/, int handIndex,
                                      bool localPlayer) {
  const auto slot = HandSlot(handIndex, "GetCoinsBetValue");
  if (!slot) {
    return 0;
  }
  int& bet = ScoreDatas[*slot].BetAmount;
  const int previousBet = bet;
  bet = SaturatingAdd(bet, chipValue);
  // A bet that has reached the largest int takes in only what fits, and only that leaves the
  // balance, so no coin disappears.
  const std::int64_t takenIn = static_cast<std::int64_t>(bet) - previousBet;
  HandHistory* history =
      localPlayer ? engine::Present(HandHistory::Reference(), "HandHistory") : nullptr;
  const engine::StoreBatch together(GetEngine());
  if (history != nullptr) {
    history->NoteStake(CoinCount, static_cast<int>(takenIn));
  }
  SetBALANCE(SaturatingAdd(CoinCount, -takenIn), localPlayer);
  if (history != nullptr) {
    history->SaveOpenRound();
  }
  return bet;
}

void ScoreController::GetExtraCoins(int coins, bool localPlayer) {
  if (localPlayer) {
    SetBALANCE(SaturatingAdd(CoinCount, coins), localPlayer);
  }
}

int ScoreController::GetBetAmount(int handIndex) const {
  const auto slot = HandSlot(handIndex, "GetBetAmount");
  return slot ? ScoreDatas[*slot].BetAmount : 0;
}

int ScoreController::TotalBet() const {
  return SaturatingAdd(ScoreDatas[0].BetAmount, ScoreDatas[1].BetAmount);
}

int ScoreController::SetBetAmount(int handIndex, int betAmount) {
  const auto slot = HandSlot(handIndex, "SetBetAmount");
  if (!slot) {
    return 0;
  }
  ScoreDatas[*slot].BetAmount = betAmount;
  TellChange();
  return betAmount;
}

std::optional<std::string> ScoreController::GetReturnAmount(int handIndex) const {
  const auto slot = HandSlot(handIndex, "GetReturnAmount");
  return slot ? ScoreDatas[*slot].AlertText : std::nullopt;
}

void ScoreController::ClearBet() {
  for (core::HandScoreData& hand : ScoreDatas) {
    hand.BetAmount = 0;
  }
  TellChange();
  otherPlayerInsured_ = false;
}

void ScoreController::DoubleTheBet(int handIndex) {
  if (const auto slot = HandSlot(handIndex, "DoubleTheBet")) {
    int& bet = ScoreDatas[*slot].BetAmount;
    bet = SaturatingAdd(bet, bet);
    TellChange();
  }
}

// Bets are never negative, so the integer division rounds down.
int ScoreController::GetHalfBet() const { return ScoreDatas[0].BetAmount / 2; }

void ScoreController::InsurenceTaken(int /*seatId*/, bool localPlayer) {
  SetBALANCE(CoinCount, localPlayer);
  if (!localPlayer) {
    otherPlayerInsured_ = true;
  }
}

int ScoreController::CalculateCoinScore(core::PlayerStatus status, int /*seatId*/,
                                        int playerHandIndex, bool localPlayer) {
  const auto slot = HandSlot(playerHandIndex, "CalculateCoinScore");
  if (!slot) {
    return 0;
  }
  core::HandScoreData& hand = ScoreDatas[*slot];
  // The table's insurance mark is the local player's; another seat's is its own.
  const bool insured =
      localPlayer ? static_cast<bool>(UIController::isInsuranceTaken) : otherPlayerInsured_;
  Payout payout = PayoutFor(status, hand.BetAmount, insured);
  if (payout.alertText) {
    hand.AlertText = std::move(payout.alertText);
  }
  const int previousBalance = CoinCount;
  SetBALANCE(SaturatingAdd(CoinCount, payout.coins), localPlayer);
  // What actually reached the balance: less than the payout once the balance saturates.
  return SaturateToInt(static_cast<std::int64_t>(CoinCount) - previousBalance);
}

std::optional<std::size_t> ScoreController::HandSlot(int handIndex,
                                                     std::string_view operation) const {
  if (handIndex < 0 || static_cast<std::size_t>(handIndex) >= ScoreDatas.size()) {
    engine::Log().error("ScoreController::{}: hand index {} is not 0 or 1", operation, handIndex);
    return std::nullopt;
  }
  return static_cast<std::size_t>(handIndex);
}

}  // namespace table
