// The single-player table played only through what the player can touch: the chip buttons,
// the action buttons and the insurance answers, with the clock driven by the test. Adds the
// round's timing, the alert line and a check that a settled round's history entry balances.
// Every draw still has to be stacked (StackShoe) before the press that makes it.
#pragma once

#include "TableControlsFixture.h"

#include "engine/Button.h"
#include "engine/RecordLog.h"
#include "presentation/GameAlert.h"
#include "table/ChipButton.h"
#include "table/ChipsButtonsController.h"
#include "table/Popup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace table::testing {

class PlayerActionsFixture : public TableControlsFixture {
 protected:
  // Seconds, as the round runs them.
  static constexpr double kDealToTurn = 2.5;      // Deal to the controls or the insurance question
  static constexpr double kHandSwitch = 2.0;      // the action buttons hold still during a switch
  static constexpr double kTurnToHoleCard = 2.0;  // the end of the turn to the dealer's turn
  // The end of the turn to the settlement when the dealer stands on the first two cards.
  static constexpr double kTurnToSettlement = 3.0;
  static constexpr double kSettlementToReset = 3.0;
  static constexpr double kResetToBetting = 1.0;
  static constexpr double kChipsReturn = 2.0;  // a bet taken back: the chip buttons rest
  static constexpr double kTableStart = 1.5;   // the start routine and checks are done
  static constexpr double kMargin = 0.01;
  static constexpr int kStartBalance = 100000;

  PlayerActionsFixture() {
    // Past the welcome message of the first visit, so every alert a test reads is its own.
    engine.Advance(presentation::GameAlert::kShowSeconds);
  }

  static void SetTableLimits(int minimum, int maximum) {
    core::GameData::SelectedLevelData.MinimumBetAmount = minimum;
    core::GameData::SelectedLevelData.MaximumBetAmount = maximum;
  }

  // Opens the table afresh for a player who brings `balance` coins, and lets its start checks
  // (the low balance at 0.5 s, the welcome at 1 s) pass before the player bets.
  void ReopenTableWith(int balance) {
    core::GameData::PlayerBalence = balance;
    ReopenTable();
    engine.Advance(kTableStart);
  }

  double Now() const { return engine.GetClock().Time(); }
  // Runs the clock to a moment measured from an earlier press.
  void AdvanceTo(double time) { engine.Advance(time - Now()); }

  engine::Button& ChipButtonOf(core::ChipType chipType) {
    for (const engine::Weak<ChipButton>& chip : Manager().ChipsButtonCtrl->ChipButtons) {
      if (chip && chip->MyChipType == chipType) {
        return *chip->button;
      }
    }
    throw std::runtime_error("the chip row has no button of that value");
  }

  bool PressChip(core::ChipType chipType) { return ChipButtonOf(chipType).Press(); }

  ::testing::AssertionResult PressChips(const std::vector<core::ChipType>& chips) {
    for (core::ChipType chipType : chips) {
      if (!PressChip(chipType)) {
        return ::testing::AssertionFailure()
               << "the " << static_cast<int>(chipType) << " chip could not be pressed";
      }
    }
    return ::testing::AssertionSuccess();
  }

  static bool Press(const engine::Weak<BlackJackButton>& action) { return action->button->Press(); }
  static bool CanPress(const engine::Weak<BlackJackButton>& action) {
    return action->button->CanBePressed();
  }
  static bool Shown(const engine::Weak<BlackJackButton>& action) {
    return action->GetGameObject().ActiveSelf();
  }

  std::string AlertText() { return Manager().ALert->ShownText(); }
  int Balance() { return Player().ScoreCtrl->GetBalence(); }
  int Bet(int hand = 0) { return Player().ScoreCtrl->GetBetAmount(hand); }
  Popup& InsurancePopup() { return *Controls().InsurencePopup.Get(); }
  bool InsuranceAsked() { return InsurancePopup().GetGameObject().ActiveSelf(); }

  // Bets the chips, stacks the opening cards (player, dealer, player, dealer's hole card),
  // presses Deal and runs the deal up to the moment the controls or the question are due.
  ::testing::AssertionResult BetAndPressDeal(const std::vector<core::ChipType>& chips,
                                             const std::vector<CardFace>& opening) {
    if (::testing::AssertionResult placed = PressChips(chips); !placed) {
      return placed;
    }
    StackShoe(opening);
    if (!Press(Controls().DealButton)) {
      return ::testing::AssertionFailure() << "Deal could not be pressed";
    }
    engine.Advance(kDealToTurn + kMargin);
    return ::testing::AssertionSuccess();
  }

  // Runs the clock until the hand history holds `rounds` entries.
  ::testing::AssertionResult RunUntilRoundsAre(std::size_t rounds, double limitSeconds = 10.0) {
    engine.AdvanceUntil([&] { return engine.Records().Count() >= rounds; }, limitSeconds);
    if (engine.Records().Count() == rounds) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << engine.Records().Count() << " rounds after " << limitSeconds << " s, not " << rounds;
  }

  // Runs the clock past the table reset and past the time a second turn of the dealer would
  // take, and checks that no further round was settled: the player's turn ended once.
  ::testing::AssertionResult SettledOnce() {
    const std::size_t rounds = engine.Records().Count();
    engine.Advance(kTurnToSettlement + kSettlementToReset + kResetToBetting);
    if (engine.Records().Count() == rounds) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << engine.Records().Count() - rounds << " more rounds settled after the first";
  }

  // Runs the clock until the next round entry is written.
  ::testing::AssertionResult RunUntilSettled() {
    return RunUntilRoundsAre(engine.Records().Count() + 1);
  }

  // The newest entry of the hand history that records a round.
  nlohmann::json LastRound() {
    nlohmann::json last;
    engine.Records().ForEach([&](std::string_view record) {
      nlohmann::json entry = nlohmann::json::parse(record, nullptr, false);
      if (entry.is_object() && entry.contains("balance_before")) {
        last = std::move(entry);
      }
    });
    return last;
  }

  // The newest round entry balances: the balance before the first chip, less every bet of
  // the local player's hands, plus every payout they were given, is the balance after, and
  // that is what the player's book holds.
  ::testing::AssertionResult LastRoundBalances() {
    const nlohmann::json round = LastRound();
    if (round.is_null()) {
      return ::testing::AssertionFailure() << "no round in the hand history";
    }
    long long expected = round["balance_before"].get<long long>();
    for (const nlohmann::json& seat : round["players"]) {
      if (!seat["local"].get<bool>()) {
        continue;
      }
      for (const nlohmann::json& hand : seat["hands"]) {
        expected -= hand["bet"].get<long long>();
        for (const nlohmann::json& settlement : hand["settlements"]) {
          expected += settlement["payout"].get<long long>();
        }
      }
    }
    const long long after = round["balance_after"].get<long long>();
    if (after != expected || after != Balance()) {
      return ::testing::AssertionFailure()
             << "balance_after " << after << ", from the entry's bets and payouts " << expected
             << ", in the book " << Balance() << "; entry: " << round.dump();
    }
    return ::testing::AssertionSuccess();
  }
};

}  // namespace table::testing
