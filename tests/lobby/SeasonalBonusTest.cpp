/*
 * Follows the seasonal bonus through one payout: pressing its button adds 10000 coins, stores a
 * flag and hides the object, and later calls and visits must not pay again.
 */
#include "TableExtrasFixture.h"

#include "engine/Button.h"

namespace lobby::testing {
namespace {

class SeasonalBonusTest : public TableExtrasFixture {};

TEST_F(SeasonalBonusTest, TheBonusIsCollectedOnceAndIsGoneOnEveryLaterVisit) {
  ASSERT_TRUE(Seasonal().ActiveSelf()) << "offered to a player who never collected it";
  ASSERT_EQ(Manager().xmasAnimObj.Get(), &Seasonal()) << "the controller hides this object";
  const int before = Balance();

  ASSERT_TRUE(Seasonal().GetComponent<engine::Button>()->Press());
  EXPECT_EQ(Balance(), before + 10000);
  EXPECT_EQ(AlertText(), "You have got 10000 coins");
  EXPECT_EQ(Stored("Xmas2020"), 1);
  EXPECT_FALSE(Seasonal().ActiveSelf());

  // Calling Collect directly goes around the hidden button, so this shows that the guard lies in
  // the payout and not merely in the hiding.
  Seasonal().GetComponent<SeasonalBonus>()->Collect();
  EXPECT_EQ(Balance(), before + 10000) << "a second press pays nothing";

  EnterTable();
  EXPECT_FALSE(Seasonal().ActiveSelf()) << "the next table visit does not offer it again";
  Seasonal().GetComponent<SeasonalBonus>()->Collect();
  EXPECT_EQ(Balance(), before + 10000);
}

}  // namespace
}  // namespace lobby::testing
