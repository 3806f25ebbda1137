#include "ChipTable.h"
#include "TableFixture.h"

namespace table::testing {
namespace {

using PlayercardHolderTest = TableTest;

TEST_F(PlayercardHolderTest, CardsFanHalfACardApartWhileTheHandStepsAQuarterCardLeft) {
  const engine::Vector3 start{1.0f, -2.0f, 0.0f};
  PlayercardHolder& hand = table.MakeHand(start);
  std::vector<Card*> cards;
  for (int i = 0; i < 3; ++i) {
    cards.push_back(manager.GetRandomCard());
    ASSERT_NE(cards.back(), nullptr);
    hand.GetCard(cards.back(), true);
  }
  const float width = cards[0]->GetCardSize().x;
  ASSERT_NEAR(width, 0.7f * 1.4f, 1e-5f);
  EXPECT_TRUE(Near(cards[0]->CardDestination, {0.0f, 0.0f, -0.1f}));
  EXPECT_TRUE(Near(cards[1]->CardDestination, {width * 0.5f, 0.0f, -0.2f}));
  EXPECT_TRUE(Near(cards[2]->CardDestination, {width, 0.0f, -0.3f}));
  EXPECT_TRUE(Near(hand.GetPosition(), start - engine::Vector3{width * 0.75f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(hand.GetHandPosition(), start)) << "the anchor stays where the hand began";

  engine.Advance(2.0);
  EXPECT_NEAR(cards[2]->GetCardPosition().x - cards[0]->GetCardPosition().x, width, 1e-4f);
}

TEST_F(PlayercardHolderTest, WithoutAnimationTheCardSitsAtTheHandsOriginAtOnce) {
  PlayercardHolder& hand = table.MakeHand({1.0f, -2.0f, 0.0f});
  Card* card = manager.CreateCardWithIndex(5);
  ASSERT_NE(card, nullptr);
  hand.GetCard(card, false);
  EXPECT_EQ(hand.CardsGot.size(), 1u);
  EXPECT_EQ(card->GetGameObject().Parent(), &hand.GetGameObject());
  EXPECT_TRUE(Near(card->GetCardPosition(), {1.0f, -2.0f, 0.0f}));
  EXPECT_FALSE(card->IsInvoking(&Card::AnimateCard));
  EXPECT_TRUE(Near(hand.GetPosition(), {1.0f, -2.0f, 0.0f})) << "the hand does not fan";
}

TEST_F(PlayercardHolderTest, TheLabelShowsBothTotalsWhileAnAceCountsEleven) {
  PlayercardHolder& hand = table.MakeHand();
  const struct {
    int value;
    int aces;
    const char* text;
  } cases[] = {{17, 1, "7/17"}, {21, 1, "11/21"}, {0, 0, ""}, {20, 0, "20"}, {12, 1, "2/12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    hand.HandCardValue = c.value;
    hand.AceCount = c.aces;
    hand.ShowPlayerCardVal();
    EXPECT_EQ(hand.CardVal->Text(), c.text);
    EXPECT_EQ(hand.CardVal->GetGameObject().ActiveSelf(), c.value > 0);
  }
}

class ChipsOfAHandTest : public ChipTableTest {
 protected:
  static constexpr engine::Vector3 kBetPoint{1.0f, -1.0f, -5.0f};
  static constexpr engine::Vector3 kDealerPoint{0.0f, 3.0f, 0.0f};
  static constexpr engine::Vector3 kWinPoint{-4.0f, -2.0f, 0.0f};

  ChipsOfAHandTest() {
    for (int i = 0; i < 3; ++i) {
      chips.push_back(&PlacedChip(kBetPoint));
      hand.GetChips(chips.back());
    }
    hand.GetInsuredCHips(chips[1]);
  }

  PlayercardHolder& hand =
      engine.CreateObject("PlayerHand", &participant).AddComponent<PlayercardHolder>();
  std::vector<ChipScript*> chips;
};

TEST_F(ChipsOfAHandTest, TheInsuranceGoesToTheDealerAndLeavesTheBet) {
  hand.MoveChipToDealer(kDealerPoint);
  EXPECT_TRUE(hand.InsuredChips.empty());
  EXPECT_TRUE(hand.ChipsCreated == (std::vector<engine::Weak<ChipScript>>{chips[0], chips[2]}));
  engine.Advance(0.59);
  EXPECT_TRUE(Near(Where(*chips[1]), kBetPoint, 0.0f)) << "waits at least 0.6 s";
  ASSERT_TRUE(SettleChips());
  EXPECT_TRUE(Near(Where(*chips[1]), kDealerPoint, 1e-5f));
  EXPECT_TRUE(Near(Where(*chips[0]), kBetPoint, 0.0f));
  EXPECT_TRUE(Near(Where(*chips[2]), kBetPoint, 0.0f));

  hand.MoveChipToZone(kWinPoint);
  ASSERT_TRUE(SettleChips());
  EXPECT_TRUE(Near(Where(*chips[1]), kDealerPoint, 1e-5f)) << "no longer part of the bet";
}

TEST_F(ChipsOfAHandTest, TheWholeBetTravelsAndTheHandKeepsItsChips) {
  hand.MoveChipToZone(kWinPoint);
  engine.Advance(0.59);
  for (const ChipScript* chip : chips) {
    EXPECT_TRUE(Near(Where(*chip), kBetPoint, 0.0f)) << "waits at least 0.6 s";
  }
  ASSERT_TRUE(SettleChips());
  for (const ChipScript* chip : chips) {
    EXPECT_TRUE(Near(Where(*chip), kWinPoint, 1e-5f));
  }
  EXPECT_EQ(hand.ChipsCreated.size(), 3u);
  EXPECT_EQ(hand.InsuredChips.size(), 1u);
}

}  // namespace
}  // namespace table::testing
