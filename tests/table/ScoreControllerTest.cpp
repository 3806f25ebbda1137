/*
 * Checks the money rules of a participant's book: booking chips moves coins from the balance into
 * one of two hands, and settling a hand pays back into the balance. For the local player each
 * balance change made through the book's methods must also reach GameData and the stored
 * preferences, while another participant's book must leave both alone. Books made within a test
 * share one engine, so they share its preferences, and the insurance flag is a static that
 * settlement reads. Amounts are expected to saturate at the largest int instead of wrapping.
 */
#include "table/ScoreController.h"

#include "core/GameData.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "table/UIController.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace table {
namespace {

using core::PlayerStatus;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kSeat = 2;

class ScoreControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::GameData::ResetToInitialValues();
    // The flag is static and outlives the fixture, so it is cleared before the test and again in
    // TearDown; a value left true would change the payouts of whichever test ran next.
    UIController::isInsuranceTaken = false;
  }
  void TearDown() override { UIController::isInsuranceTaken = false; }

  // Returns a fresh book with no bets and no texts, on the fixture's engine. Its balance and hands
  // are its own, but the stored coins and GameData are shared with the books made earlier.
  ScoreController& NewBook() {
    return engine_.CreateObject("Participant").AddComponent<ScoreController>();
  }
  int StoredCoins() { return engine_.Preferences().GetInt("CoinsCount"); }
  // Tells a stored zero from nothing stored, which StoredCoins cannot do because it reads 0 in
  // both cases.
  bool CoinsStored() { return engine_.Preferences().HasKey("CoinsCount"); }

  engine::Engine engine_;
  // Must stay declared after engine_, since members are initialised in declaration order and
  // NewBook uses the engine.
  ScoreController& book_ = NewBook();
};

// Every row of the payout table, the worked amounts for a main bet of 100 (the bet holds 150
// once the insurance stake of 50 is booked) and the amounts worth checking at the edges. Each
// row is played on both hands, for the local player and for another participant.
TEST_F(ScoreControllerTest, PaysEveryStatusAsThePayoutTableSays) {
  struct PayoutCase {
    const char* label;
    PlayerStatus status;
    bool insuranceTaken;
    int bet;                          // the hand's bet when it is settled, insurance chips included
    int coinsBack;                    // what the settlement adds to the balance
    std::optional<std::string> text;  // no value: the previous text stays
  };
  // Marks the rows whose settlement writes no text; the check then falls back to kPreviousText
  // through value_or.
  const std::optional<std::string> kUnchanged;
  // With insurance the bet holds three thirds, two of them the main bet, so a win returns four
  // thirds: 160 * 4 / 3 = 213. The insured row with bet 11 separates two ways of rounding: 11 / 3
  // = 3, doubled, gives the expected 6, whereas 22 / 3 would give 7. A blackjack returns the stake
  // plus one and a half times it, while its text names the winnings alone: 100 gives back 250 and
  // shows +150.
  const PayoutCase cases[] = {
      {"push returns the stake", PlayerStatus::Push, false, 100, 100, kUnchanged},
      {"push after insurance", PlayerStatus::Push, true, 150, 150, kUnchanged},
      {"won", PlayerStatus::Won, false, 100, 200, "+200"},
      {"won after insurance", PlayerStatus::Won, true, 150, 200, "+200"},
      {"blackjack", PlayerStatus::BlackJack, false, 100, 250, "+150"},
      {"blackjack ignores insurance", PlayerStatus::BlackJack, true, 100, 250, "+150"},
      {"five dragons", PlayerStatus::FiveDragons, false, 100, 300, "+300"},
      {"insured", PlayerStatus::Insured, true, 150, 100, "+100"},
      {"insured without the flag", PlayerStatus::Insured, false, 150, 0, kUnchanged},
      {"busted", PlayerStatus::Busted, false, 100, 0, "-100"},
      {"failed", PlayerStatus::Failed, false, 100, 0, "-100"},
      {"twenty-one", PlayerStatus::TwentyOne, false, 100, 0, "+0"},
      {"none", PlayerStatus::None, false, 100, 0, kUnchanged},
      {"doubled", PlayerStatus::PlayerCardDoubled, false, 100, 0, kUnchanged},
      {"paid during play", PlayerStatus::RewardGot, false, 100, 0, kUnchanged},
      {"settled during play", PlayerStatus::Wasted, false, 100, 0, kUnchanged},
      {"blackjack on 10", PlayerStatus::BlackJack, false, 10, 25, "+15"},
      {"blackjack on 50", PlayerStatus::BlackJack, false, 50, 125, "+75"},
      {"blackjack on 150", PlayerStatus::BlackJack, false, 150, 375, "+225"},
      {"won after insurance, 15", PlayerStatus::Won, true, 15, 20, "+20"},
      {"won after insurance, 160", PlayerStatus::Won, true, 160, 213, "+213"},
      {"insured, 160", PlayerStatus::Insured, true, 160, 106, "+106"},
      {"insured, 10", PlayerStatus::Insured, true, 10, 6, "+6"},
      {"insured halves after the third", PlayerStatus::Insured, true, 11, 6, "+6"},
      // Single precision drops the low bit of 2^24 + 1 before the multiplication.
      {"blackjack winnings in float", PlayerStatus::BlackJack, false, 16777217, 41943041,
       "+25165824"},
      // 4 * B passes the 32-bit range although the payout does not.
      {"won after insurance, large", PlayerStatus::Won, true, 600000000, 800000000, "+800000000"},
  };
  // Large enough to cover the biggest bet, 600000000, and small enough that its payout of
  // 800000000 ends at 1200000000, inside the int range, so saturation plays no part in this table.
  constexpr int kStartBalance = 1000000000;
  // No row expects this text, so finding it afterwards proves that the settlement wrote nothing.
  const std::string kPreviousText = "-30";
  // A recognisable bet and text for the hand that is not settled; a change to either would mean
  // the settlement reached the wrong hand.
  const core::HandScoreData kOtherHand{7, "+7"};

  for (const PayoutCase& row : cases) {
    for (const int hand : {0, 1}) {
      for (const bool local : {true, false}) {
        SCOPED_TRACE(testing::Message() << row.label << ", hand " << hand
                                        << (local ? ", local player" : ", other participant"));
        core::GameData::ResetToInitialValues();
        // The local player's pass runs first and stores coins. Without this wipe the other
        // participant's pass would find that key and fail the CoinsStored check.
        engine_.Preferences().DeleteAll();
        ScoreController& book = NewBook();
        book.ScoreDatas[static_cast<std::size_t>(1 - hand)] = kOtherHand;
        book.ScoreDatas[static_cast<std::size_t>(hand)].AlertText = kPreviousText;
        book.SetBALANCE(kStartBalance, local);
        // Booking returns the hand's new total, which equals the row's bet because the hand starts
        // at 0. It also takes the bet out of the balance, so the payout below is added to what
        // remains. An assertion is used since the later figures mean nothing if the booking went
        // wrong.
        ASSERT_EQ(book.GetCoinsBetValue(row.bet, kSeat, hand, local), row.bet);
        UIController::isInsuranceTaken = row.insuranceTaken;

        EXPECT_EQ(book.CalculateCoinScore(row.status, kSeat, hand, local), row.coinsBack);

        // For the plain win this is 1000000000 - 100 + 200 = 1000000100.
        const int expectedBalance = kStartBalance - row.bet + row.coinsBack;
        EXPECT_EQ(book.GetBalence(), expectedBalance);
        EXPECT_EQ(book.GetReturnAmount(hand), row.text.value_or(kPreviousText));
        EXPECT_EQ(book.GetBetAmount(hand), row.bet) << "settling leaves the bet to the reset";
        EXPECT_EQ(book.GetBetAmount(1 - hand), kOtherHand.BetAmount);
        EXPECT_EQ(book.GetReturnAmount(1 - hand), kOtherHand.AlertText);
        // For another participant both the mirror and the store must still read the zero they were
        // reset to.
        EXPECT_EQ(core::GameData::PlayerBalence, local ? expectedBalance : 0);
        EXPECT_EQ(StoredCoins(), local ? expectedBalance : 0);
        EXPECT_EQ(CoinsStored(), local);
      }
    }
  }
}

TEST_F(ScoreControllerTest, PushKeepsTheTextOfTheHandsPreviousSettlement) {
  // Sets the bet without charging the balance, which therefore starts at 0 and grows by the full
  // payout.
  book_.SetBetAmount(0, 100);
  EXPECT_EQ(book_.CalculateCoinScore(PlayerStatus::Push, kSeat, 0, true), 100);
  EXPECT_EQ(book_.GetReturnAmount(0), std::nullopt) << "no value in the first round";

  // Settling does not clear the bet, so the same 100 is won here without being booked again.
  book_.CalculateCoinScore(PlayerStatus::Won, kSeat, 0, true);
  book_.ClearBet();
  EXPECT_EQ(book_.GetReturnAmount(0), "+200") << "the table reset keeps the texts";
  book_.GetCoinsBetValue(50, kSeat, 0, true);
  book_.CalculateCoinScore(PlayerStatus::Push, kSeat, 0, true);
  EXPECT_EQ(book_.GetReturnAmount(0), "+200");
  // The balance runs 0, 100 after the first push, 300 after the win, 250 once 50 is booked, and
  // 300 again when that push returns it.
  EXPECT_EQ(book_.GetBalence(), 300);
}

TEST_F(ScoreControllerTest, LocalBalanceChangesAreMirroredAndStored) {
  book_.SetBALANCE(100000, true);
  EXPECT_EQ(core::GameData::PlayerBalence, 100000);
  EXPECT_EQ(StoredCoins(), 100000);

  book_.GetExtraCoins(5000, false);
  EXPECT_EQ(book_.GetBalence(), 100000) << "only the local player's book takes extra coins";
  EXPECT_EQ(core::GameData::PlayerBalence, 100000);
  EXPECT_EQ(StoredCoins(), 100000);

  book_.GetExtraCoins(5000, true);
  EXPECT_EQ(book_.GetBalence(), 105000);
  EXPECT_EQ(core::GameData::PlayerBalence, 105000);
  EXPECT_EQ(StoredCoins(), 105000);

  // Insurance chips booked without storing are stored by InsurenceTaken.
  book_.CoinCount = 104950;
  // Assigning CoinCount directly skips both the mirror and the store, which still hold 105000 at
  // this point; this call has to bring them to 104950.
  book_.InsurenceTaken(kSeat, true);
  EXPECT_EQ(core::GameData::PlayerBalence, 104950);
  EXPECT_EQ(StoredCoins(), 104950);

  ScoreController& other = NewBook();
  // 777 matches no earlier amount, so it would stand out if this book wrote to the shared store.
  other.SetBALANCE(777, false);
  other.InsurenceTaken(0, false);
  EXPECT_EQ(other.GetBalence(), 777);
  EXPECT_EQ(core::GameData::PlayerBalence, 104950) << "another participant never writes it";
  EXPECT_EQ(StoredCoins(), 104950);
}

TEST_F(ScoreControllerTest, BookingChipsMovesCoinsFromTheBalanceIntoOneHand) {
  EXPECT_EQ(book_.GetBetAmount(0), 0);
  EXPECT_EQ(book_.GetBetAmount(1), 0);
  book_.SetBALANCE(1000, true);

  EXPECT_EQ(book_.GetCoinsBetValue(100, kSeat, 0, true), 100);
  EXPECT_EQ(book_.GetCoinsBetValue(50, kSeat, 0, true), 150);
  EXPECT_EQ(book_.GetCoinsBetValue(10, kSeat, 1, true), 10);
  EXPECT_EQ(book_.GetBetAmount(0), 150);
  // 1000 less the three stakes of 100, 50 and 10, which were spread over both hands.
  EXPECT_EQ(book_.GetBalence(), 840);
  EXPECT_EQ(core::GameData::PlayerBalence, 840);
  EXPECT_EQ(StoredCoins(), 840) << "a stake leaves the stored balance when it is placed";

  ScoreController& other = NewBook();
  other.SetBALANCE(500, false);
  EXPECT_EQ(other.GetCoinsBetValue(100, 0, 0, false), 100);
  EXPECT_EQ(other.GetBalence(), 400);
  EXPECT_EQ(StoredCoins(), 840);
}

TEST_F(ScoreControllerTest, BetsAreSetDoubledHalvedAndClearedWithoutTouchingTheBalance) {
  book_.SetBALANCE(1000, true);
  // Sets the whole bet instead of adding to it and leaves the balance at 1000, as the end of the
  // test confirms. Hand 1 gets a bet far from hand 0's, so that GetHalfBet below cannot pass by
  // reading the wrong hand.
  EXPECT_EQ(book_.SetBetAmount(1, 1000), 1000);
  // The odd bet shows the rounding: half of 15 is cut to 7.
  for (const auto& [bet, half] : {std::pair{150, 75}, std::pair{10, 5}, std::pair{15, 7}}) {
    book_.SetBetAmount(0, bet);
    EXPECT_EQ(book_.GetHalfBet(), half) << "of hand 0's bet " << bet;
  }

  book_.DoubleTheBet(1);
  EXPECT_EQ(book_.GetBetAmount(1), 2000);
  // Hand 0 still holds the last bet of the loop above.
  EXPECT_EQ(book_.GetBetAmount(0), 15);

  book_.ScoreDatas[1].AlertText = "-5";
  book_.ClearBet();
  EXPECT_EQ(book_.GetBetAmount(0), 0);
  EXPECT_EQ(book_.GetBetAmount(1), 0);
  EXPECT_EQ(book_.GetReturnAmount(1), "-5");
  EXPECT_EQ(book_.GetBalence(), 1000);
  EXPECT_EQ(StoredCoins(), 1000);
}

TEST_F(ScoreControllerTest, PayoutsSaturateAtTheLargestInt) {
  struct SaturationCase {
    const char* label;
    PlayerStatus status;
    int bet;
    int startBalance;
    int coinsAdded;
    std::string text;
  };
  // In each row startBalance plus coinsAdded is exactly kIntMax. The text follows the payout and
  // not the coins that fitted: five dragons on 1000 shows +3000 although the balance had room for
  // just 100.
  const SaturationCase cases[] = {
      {"payout past the range", PlayerStatus::Won, kIntMax, 0, kIntMax, "+2147483647"},
      {"blackjack winnings past the range", PlayerStatus::BlackJack, kIntMax, 0, kIntMax,
       "+2147483647"},
      {"balance past the range", PlayerStatus::FiveDragons, 1000, kIntMax - 100, 100, "+3000"},
      {"stake back onto a full balance", PlayerStatus::Push, 50, kIntMax - 20, 20, ""},
  };
  for (const SaturationCase& row : cases) {
    SCOPED_TRACE(row.label);
    ScoreController& book = NewBook();
    // The bet is set, not booked, because booking would lower the start balance and open up room
    // that the row does not expect.
    book.SetBetAmount(0, row.bet);
    book.SetBALANCE(row.startBalance, true);

    EXPECT_EQ(book.CalculateCoinScore(row.status, kSeat, 0, true), row.coinsAdded);
    EXPECT_EQ(book.GetBalence(), kIntMax);
    // A push on a fresh book has no text, which value_or turns into the empty string of the last
    // row.
    EXPECT_EQ(book.GetReturnAmount(0).value_or(""), row.text);
    EXPECT_EQ(core::GameData::PlayerBalence, kIntMax);
    EXPECT_EQ(StoredCoins(), kIntMax);
  }
}

TEST_F(ScoreControllerTest, TopUpsAndBetsSaturateAtTheLargestInt) {
  book_.SetBALANCE(kIntMax - 10, true);
  book_.GetExtraCoins(1000, true);
  EXPECT_EQ(book_.GetBalence(), kIntMax);
  EXPECT_EQ(core::GameData::PlayerBalence, kIntMax);
  EXPECT_EQ(StoredCoins(), kIntMax);

  // A bet at the top takes in only what fits, and only that leaves the balance.
  book_.SetBALANCE(100, true);
  book_.SetBetAmount(0, kIntMax - 5);
  // Only 5 of the 10 chips fit under the limit, so the balance falls from 100 to 95 and not to 90.
  EXPECT_EQ(book_.GetCoinsBetValue(10, kSeat, 0, true), kIntMax);
  EXPECT_EQ(book_.GetBalence(), 95);
  EXPECT_EQ(StoredCoins(), 95);

  // This is 1073741824, the smallest bet whose double, 2147483648, passes the range.
  book_.SetBetAmount(1, kIntMax / 2 + 1);
  book_.DoubleTheBet(1);
  EXPECT_EQ(book_.GetBetAmount(1), kIntMax);
}

// The bad indices lie just below the valid pair, just above it and far beyond it. Each refused
// call answers with zero or no value.
TEST_F(ScoreControllerTest, HandIndexOtherThanZeroOrOneIsLoggedAndChangesNothing) {
  for (const int badIndex : {-1, 2, 1000}) {
    SCOPED_TRACE(badIndex);
    // Created anew in each pass, so the count of errors below covers one index only.
    platform::testing::LogCapture log;
    core::GameData::ResetToInitialValues();
    ScoreController& book = NewBook();
    book.ScoreDatas = {core::HandScoreData{100, "+1"}, core::HandScoreData{200, "+2"}};
    book.SetBALANCE(500, true);
    book.CoinCount = 600;  // not stored, so any store the refused calls made would show

    EXPECT_EQ(book.GetCoinsBetValue(10, kSeat, badIndex, true), 0);
    EXPECT_EQ(book.GetBetAmount(badIndex), 0);
    EXPECT_EQ(book.SetBetAmount(badIndex, 50), 0);
    EXPECT_EQ(book.GetReturnAmount(badIndex), std::nullopt);
    book.DoubleTheBet(badIndex);
    EXPECT_EQ(book.CalculateCoinScore(PlayerStatus::Won, kSeat, badIndex, true), 0);

    // One error for each of the six calls above; adding or removing a refused call means changing
    // this number.
    EXPECT_EQ(log.CountFrom(spdlog::level::err), 6U) << log.Text();
    EXPECT_TRUE(log.Has(spdlog::level::err, "CalculateCoinScore", std::to_string(badIndex)));
    // The balance keeps the directly assigned 600 while mirror and store keep 500, so neither a
    // payout nor a save took place.
    EXPECT_EQ(book.GetBalence(), 600);
    EXPECT_EQ(core::GameData::PlayerBalence, 500);
    EXPECT_EQ(StoredCoins(), 500);
    EXPECT_EQ(book.GetBetAmount(0), 100);
    EXPECT_EQ(book.GetBetAmount(1), 200);
    EXPECT_EQ(book.GetReturnAmount(0), "+1");
    EXPECT_EQ(book.GetReturnAmount(1), "+2");
  }
}

}  // namespace
}  // namespace table
