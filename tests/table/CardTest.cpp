#include "TableFixture.h"
#include "engine/Animation.h"

namespace table::testing {
namespace {

using CardTest = TableTest;

std::string Shown(const Card& card) { return card.SpRender->GetSprite()->name; }

TEST_F(CardTest, AFaceDownCardIsWorthNothingAndShowsItsFaceOnlyWhenTurnedEdgeOn) {
  Card* card = manager.CreateCardWithIndex(40);  // ace of hearts
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetCardValue(), 11);

  card->flipCard(true);
  EXPECT_EQ(card->GetCardValue(), 0);
  EXPECT_EQ(Shown(*card), "CardBack");
  card->FlipCardForClients(false);
  EXPECT_EQ(Shown(*card), "CardBack") << "false leaves the picture as it is";

  card->flipCard(false);
  EXPECT_EQ(card->GetCardValue(), 11);
  engine.Advance(0.1);
  EXPECT_EQ(Shown(*card), "CardBack") << "the face appears only half-way through the flip";
  EXPECT_LT(card->GetTransform().LocalScale().x, 1.0f) << "the card narrows as it turns";
  engine.Advance(0.3);
  EXPECT_EQ(Shown(*card), "Heart1");
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 1.0f);

  card->FlipCardForClients(false);
  EXPECT_EQ(Shown(*card), "Heart1");
  card->FlipCardForClients(true);
  EXPECT_EQ(Shown(*card), "CardBack");
  EXPECT_FALSE(card->CardFlipped) << "a client-side back does not turn the card down";
}

TEST_F(CardTest, SetcardSpriteTakesTheFaceFromTheManagerButKeepsABackShowing) {
  Card* card = manager.CreateCardWithIndex(1);
  ASSERT_NE(card, nullptr);
  card->CardType = core::TypeofCard::Diamond;
  card->CardIndex = 12;
  card->flipCard(true);
  card->SetcardSprite();
  EXPECT_EQ(card->CardFace->name, "Diamond12");
  EXPECT_EQ(Shown(*card), "CardBack");
  card->CardFlipped = false;
  card->SetcardSprite();
  EXPECT_EQ(Shown(*card), "Diamond12");
}

TEST(CardScaleTest, ThePictureIsLargerInSinglePlayerThanAtASharedTable) {
  const struct {
    core::GameType mode;
    float scale;
  } cases[] = {{core::GameType::SinglePlayer, 1.4f}, {core::GameType::Multiplayer, 1.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(core::EnumName(c.mode));
    TestTable table(c.mode);
    const Card* card = table.manager->CreateCardWithIndex(7);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Near(card->GetCardSize(), {0.7f * c.scale, 1.0f * c.scale, 0.0f}));
  }
}

TEST_F(CardTest, TheDealMoveGlidesFromTheDeckToItsPlaceAndStops) {
  PlayercardHolder& hand = table.MakeHand({1.0f, -2.0f, 0.0f});
  Card* card = manager.GetRandomCard();
  ASSERT_NE(card, nullptr);
  hand.GetCard(card, true);
  EXPECT_TRUE(Near(card->GetCardPosition(), kDeckPoint));
  EXPECT_TRUE(card->IsInvoking(&Card::AnimateCard));

  engine.Advance(0.1);
  const engine::Vector3 halfway = card->GetTransform().LocalPosition();
  EXPECT_FALSE(Near(halfway, card->CardDestination, 0.01f)) << "still on its way";
  EXPECT_FALSE(Near(card->GetCardPosition(), kDeckPoint, 0.01f)) << "left the deck";

  engine.Advance(2.0);
  EXPECT_TRUE(Near(card->GetTransform().LocalPosition(), card->CardDestination, 1e-5f));
  EXPECT_FALSE(card->IsInvoking(&Card::AnimateCard));
}

TEST_F(CardTest, TheDiscardMoveShrinksTheCardIntoThePointThenHidesItAtTheOrigin) {
  PlayercardHolder& hand = table.MakeHand({1.0f, -2.0f, 0.0f});
  Card* card = manager.GetRandomCard();
  ASSERT_NE(card, nullptr);
  hand.GetCard(card, true);
  engine.Advance(2.0);
  const engine::Vector3 inHand = card->GetCardPosition();

  card->RetriveCardAnimation(0.5f, kDiscardPoint);
  engine.Advance(0.45);
  EXPECT_TRUE(Near(card->GetCardPosition(), inHand)) << "waits out the delay";
  engine.Advance(0.1);
  const float shrinking = card->GetTransform().LocalScale().x;
  EXPECT_GT(shrinking, 0.7f);
  EXPECT_LT(shrinking, 1.0f);

  engine.Advance(2.0);
  EXPECT_FALSE(card->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Near(card->GetCardPosition(), {}));
  EXPECT_TRUE(Near(card->GetTransform().LocalScale(), {1.0f, 1.0f, 1.0f}));
  EXPECT_FALSE(card->IsInvoking(&Card::Animate));
}

// The reset sends cards to the discard point for up to a second and a half, and betting
// reopens after one: a card drawn again on the way must stop going there.
TEST_F(CardTest, ACardDealtAgainWhileGoingToTheDiscardOnlyGoesToItsHand) {
  PlayercardHolder& hand = table.MakeHand({1.0f, -2.0f, 0.0f});
  Card* card = manager.GetRandomCard();
  ASSERT_NE(card, nullptr);
  card->RetriveCardAnimation(0.0f, kDiscardPoint);
  engine.Advance(0.05);
  hand.GetCard(card, true);
  EXPECT_FALSE(card->IsInvoking(&Card::Animate));
  engine.Advance(2.0);
  EXPECT_TRUE(card->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Near(card->GetTransform().LocalPosition(), card->CardDestination));
}

}  // namespace
}  // namespace table::testing
