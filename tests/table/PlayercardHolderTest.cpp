/*
 * Checks a hand of cards at the table: how cards fan out and the hand shifts to make room, what
 * the total label shows and where it lands in the canvas, how the resize clip is played, and how
 * the hand's chips travel. The hand keeps an anchor apart from its moving position; the label is
 * placed from where the hand stands at that moment, and moves the anchor there.
 */
#include "ChipTable.h"
#include "TableFixture.h"

#include "engine/Animation.h"
#include "engine/AnimationClip.h"

#include <utility>

namespace table::testing {
namespace {

using PlayercardHolderTest = TableTest;

// Each card is placed half a width to the right of the one before and 0.1 nearer in depth, while
// the hand moves a quarter width left per card. With a width of 0.98, three cards move the hand by
// 0.735, from x 1.0 to 0.265.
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
  for (std::size_t i = 0; i + 1 < cards.size(); ++i) {
    ASSERT_EQ(cards[i]->GetGameObject().Parent(), &hand.GetGameObject());
    EXPECT_LT(cards[i]->GetGameObject().SiblingIndex(),
              cards[i + 1]->GetGameObject().SiblingIndex())
        << "each card drawn lies over the ones dealt before it";
  }

  // Gives the cards time to finish moving. The first and third are two half widths apart, which is
  // one whole width.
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
  EXPECT_FALSE(card->IsMoving());
  EXPECT_TRUE(Near(hand.GetPosition(), {1.0f, -2.0f, 0.0f})) << "the hand does not fan";
}

// While an ace counts eleven, the lower total is ten less: 17 reads 7/17. A value of 0 empties the
// label and hides it.
TEST_F(PlayercardHolderTest, TheLabelShowsBothTotalsWhileAnAceCountsEleven) {
  PlayercardHolder& hand = table.MakeHand();
  const struct {
    int value;
    int aces;
    const char* text;
  } cases[] = {{17, 1, "7/17"}, {21, 1, "11/21"}, {0, 0, ""}, {20, 0, "20"}, {12, 1, "2/12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The totals are set directly, so each case tests the text without needing cards that add up
    // to it.
    hand.HandCardValue = c.value;
    hand.AceCount = c.aces;
    hand.ShowPlayerCardVal();
    EXPECT_EQ(hand.CardVal->Text(), c.text);
    EXPECT_EQ(hand.CardVal->GetGameObject().ActiveSelf(), c.value > 0);
  }
}

// The expected place is in canvas units, which do not change with the window. A hand at x 2.0 that
// stepped 0.245 left stands at 1.755: 1.755 x 48 / 1 and 1.755 x 96 / 2 both give 84.24.
TEST_F(PlayercardHolderTest, TheLabelMovesIntoTheCanvasJustUnderTheCardsOfWhereTheHandStandsNow) {
  const struct {
    int width;
    int height;
    float pixelsPerUnit;  // the camera shows 10 world units from bottom to top
  } screens[] = {{800, 480, 48.0f}, {1600, 960, 96.0f}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(::testing::Message() << screen.width << " x " << screen.height);
    engine.GetScreen().SetSize(screen.width, screen.height);
    engine::GameObject& canvas = engine.CreateObject("Canvas");
    PlayercardHolder& hand = table.MakeHand({2.0f, -1.0f, 0.0f});
    hand.GetCard(manager.GetRandomCard(), true);  // the hand steps a quarter card left
    const engine::Vector3 standing = hand.GetPosition();
    engine::Transform& label = hand.CardVal->GetTransform();
    // Starts from a scale other than 1, so that the reset to 1 by setCanvasParent can be seen.
    label.SetLocalScale({2.0f, 2.0f, 1.0f});

    hand.setCanvasParent(canvas);
    EXPECT_EQ(hand.GetHandPosition(), standing);
    EXPECT_EQ(hand.CardVal->GetGameObject().Parent(), &canvas);
    // Canvas units: reference pixels from the bottom centre, the same at every window size.
    const float scale = static_cast<float>(screen.width) / 800.0f;
    // For y the bottom edge is zero: at 480 pixels the hand at -1.0 gives 240 - 1.8 x 48 = 153.6,
    // and at 960 pixels (480 - 1.8 x 96) / 2 gives the same.
    const engine::Vector3 expected{
        standing.x * screen.pixelsPerUnit / scale,
        (static_cast<float>(screen.height) / 2.0f + (standing.y - 0.8f) * screen.pixelsPerUnit) /
            scale,
        standing.z};
    EXPECT_TRUE(Near(label.LocalPosition(), expected, 1e-3f));
    EXPECT_EQ(label.LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));

    // A further card moves the hand again, but the label and the anchor stay where setCanvasParent
    // left them.
    hand.GetCard(manager.GetRandomCard(), true);
    EXPECT_TRUE(Near(label.LocalPosition(), expected, 1e-3f)) << "the label stays as the hand fans";
    EXPECT_EQ(hand.GetHandPosition(), standing);
  }
}

// Gives the hand a one second clip that shrinks it from full to half size, with an event at the
// clip's end that counts how often it was played. Time is advanced in whole frames from the moment
// the fixture was set up.
class HandResizeTest : public TableTest {
 protected:
  static constexpr double kClipLength = 1.0;

  HandResizeTest() {
    engine::AnimationClip clip;
    clip.name = PlayercardHolder::kResizeClip;
    clip.length = kClipLength;
    clip.tracks.push_back({engine::AnimatedProperty::LocalScale,
                           {{0.0, {1.0f, 1.0f, 1.0f}}, {kClipLength, {0.5f, 0.5f, 1.0f}}}});
    // Every play in either direction crosses the clip's end once.
    clip.events.push_back({kClipLength, [this] { ++endsCrossed; }});
    hand.GetGameObject().AddComponent<engine::Animation>().AddClip(std::move(clip));
    hand.CardHolderAnim = hand.GetGameObject().GetComponent<engine::Animation>();
    start = engine.GetClock().Time();
  }

  // Runs whole frames of the engine's frame length up to `seconds` after the fixture began.
  void RunTo(double seconds) {
    // The small tolerance keeps rounding in the summed frame times from adding one frame too many.
    while (engine.GetClock().Time() - start < seconds - 1e-9) {
      engine.Step(engine.FrameLength());
    }
  }
  float Scale() const { return hand.GetTransform().LocalScale().x; }

  PlayercardHolder& hand = table.MakeHand();
  int endsCrossed = 0;
  double start = 0.0;
};

TEST_F(HandResizeTest, ALaterRequestWithinASecondDecidesTheDirectionAndTheClipPlaysOnce) {
  hand.PlayAnimation(1);
  EXPECT_FALSE(hand.BigHand);
  RunTo(0.5);
  hand.PlayAnimation(-1);
  EXPECT_TRUE(hand.BigHand);

  RunTo(0.98);
  EXPECT_FALSE(hand.CardHolderAnim->IsPlaying()) << "nothing plays before 1 s";
  EXPECT_EQ(Scale(), 1.0f);
  RunTo(1.25);
  EXPECT_FALSE(hand.IsInvoking(&PlayercardHolder::PlayAnim)) << "the first run cancels the other";
  EXPECT_NEAR(Scale(), 0.625f, 0.02f) << "growing back from half size since 1 s";
  // Had the clip started again at 1.5 s, the scale would be back near 0.625 at this point.
  RunTo(1.75);
  EXPECT_NEAR(Scale(), 0.875f, 0.02f) << "not restarted at 1.5 s";
  // Late enough for a second run from 1.5 s to have ended too, so it would be counted in
  // endsCrossed.
  RunTo(2.5);
  EXPECT_FALSE(hand.CardHolderAnim->IsPlaying());
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(endsCrossed, 1);
}

// Puts three chips on the bet point and marks the middle one as insurance as well, so that chip is
// in both of the hand's lists.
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

// Once the insurance has gone to the dealer, its chip is taken out of both lists. If it stayed
// among ChipsCreated, the later move to the win point would pull it away from the dealer.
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

// Without a move to the dealer first, the insured chip is still part of the bet and travels with
// it. The move leaves both lists unchanged.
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
