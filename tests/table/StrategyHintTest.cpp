/*
 * Presses the hint button before and during the player's turn and compares the message shown with
 * the play expected for the stacked cards.
 */
#include "table/StrategyHint.h"

#include "TableControlsFixture.h"
#include "presentation/GameAlert.h"

#include <gtest/gtest.h>

namespace table::testing {
namespace {

class StrategyHintTest : public TableControlsFixture {
 protected:
  std::string PressHint() {
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; the null
    // check below then ends the helper with a text that matches no hint.
    engine::GameObject* hint = engine.Find("HintButton");
    EXPECT_NE(hint, nullptr);
    if (hint == nullptr || !hint->GetComponent<engine::Button>()->Press()) {
      return "(no press)";
    }
    return Manager().ALert->ShownText();
  }
};

TEST_F(StrategyHintTest, AtThePlayersTurnTheHintNamesTheBestOfferedPlay) {
  EXPECT_EQ(PressHint(), "Hints are given when it is your turn to play.");
  // The deal alternates, so the player gets 10 and 6 and the dealer shows the 7.
  StackShoe({Rank(10), Rank(7), Rank(6), Rank(10)});  // 16 against the dealer's 7
  BetAndDeal(100);
  ASSERT_TRUE(engine.AdvanceUntil([&] { return Manager().ControlsOffered(); }, 10.0));
  EXPECT_EQ(PressHint(), "Hint: Hit (16 against 7)");
}

TEST_F(StrategyHintTest, AnElevenAgainstASixIsToldToDouble) {
  StackShoe({Rank(6), Rank(6), Rank(5), Rank(10)});  // 11 against the dealer's 6
  BetAndDeal(100);
  ASSERT_TRUE(engine.AdvanceUntil([&] { return Manager().ControlsOffered(); }, 10.0));
  EXPECT_EQ(PressHint(), "Hint: Double (11 against 6)");
}

}  // namespace
}  // namespace table::testing
