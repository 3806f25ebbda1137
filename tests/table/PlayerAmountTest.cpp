#include "scenes/PlayerAmount.h"

#include "engine/Text.h"
#include "table/SinglePlayerTableFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace table::testing {
namespace {

// The amount panel of the single-player table follows the player's money book as it changes:
// every figure is read right after the book changed, with no frame in between.
class PlayerAmountTest : public SinglePlayerTableFixture {
 protected:
  scenes::PlayerAmount& Panel() { return *engine.FindObjectOfType<scenes::PlayerAmount>(); }
  std::string Balance() { return Panel().PlayerBalenceText->GetText(); }
  std::string Bet() { return Panel().PlayerBetText->GetText(); }
};

TEST_F(PlayerAmountTest, TheLabelsFollowTheStakeThePayoutAndTheReset) {
  EXPECT_EQ(Balance(), "Balance 100000");
  EXPECT_EQ(Bet(), "Bet 0");

  StackShoe({Rank(10), Rank(11), Rank(12), Rank(13)});  // 20 against 20: a push
  BetAndDeal(100);
  EXPECT_EQ(Balance(), "Balance 99900") << "the stake leaves the balance at once";
  EXPECT_EQ(Bet(), "Bet 100");

  engine.AdvanceUntil([&] { return Manager().ControlsOffered(); }, 10.0);
  ASSERT_TRUE(Manager().ControlsOffered());
  Manager().OnPlayerStand();
  engine.AdvanceUntil([&] { return Player().ScoreCtrl->GetBalence() == 100000; }, 15.0);
  ASSERT_EQ(Player().ScoreCtrl->GetBalence(), 100000) << "the push returns the stake";
  EXPECT_EQ(Balance(), "Balance 100000");

  engine.AdvanceUntil([&] { return Player().ScoreCtrl->GetBetAmount(0) == 0; }, 15.0);
  EXPECT_EQ(Bet(), "Bet 0") << "the reset clears the bet";

  // Rebet books the last bet again; the label reads it in the same call.
  Player().ScoreCtrl->GetCoinsBetValue(500, 2, 0, true);
  EXPECT_EQ(Bet(), "Bet 500");
  EXPECT_EQ(Balance(), "Balance 99500");
}

}  // namespace
}  // namespace table::testing
