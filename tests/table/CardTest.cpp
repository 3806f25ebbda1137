/*
 * Checks how a card shows its face or back, how large its picture is, and how it travels from the
 * deck to a hand and on to the discard point. Most tests act on a card from the fixture's manager,
 * advance the clock and read the card part-way and at the end. The last test runs a card beside a
 * twin driven by SteppedMove, a plain step-by-step version of the same moves. Both must agree
 * exactly after every frame, while MoveProbe compares them inside frames.
 */
#include "TableFixture.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"

#include <cmath>

namespace table::testing {
namespace {

using CardTest = TableTest;

// Names the picture being drawn now, which can differ from the card's CardFace while its back
// shows. The renderer must already have a sprite.
std::string Shown(const Card& card) { return card.SpRender->GetSprite()->name; }

TEST_F(CardTest, AFaceDownCardIsWorthNothingAndShowsItsFaceOnlyWhenTurnedEdgeOn) {
  // Cards are numbered from 1 in suits of 13, so 40 = 3 × 13 + 1 is the first card of the fourth
  // suit.
  Card* card = manager.CreateCardWithIndex(40);  // ace of hearts
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetCardValue(), 11);

  // Turning down takes effect at once, with no time advanced, while turning up below changes the
  // value at once but the picture only during the flip.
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
  // By 0.4 s the flip is over: the face is in place and the width is back to full.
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
  // Suit and rank are changed by hand, so the sprite from creation no longer matches and
  // SetcardSprite has to look the face up again.
  card->CardType = core::TypeofCard::Diamond;
  card->CardIndex = 12;
  card->flipCard(true);
  card->SetcardSprite();
  EXPECT_EQ(card->CardFace->name, "Diamond12");
  EXPECT_EQ(Shown(*card), "CardBack");
  // Setting the field directly skips the flip animation, so the new picture can only come from the
  // SetcardSprite call that follows.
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
    // The base size of 0.7 by 1.0 grows to 0.98 by 1.4 in single player and to 0.84 by 1.2 at a
    // shared table.
    EXPECT_TRUE(Near(card->GetCardSize(), {0.7f * c.scale, 1.0f * c.scale, 0.0f}));
  }
}

TEST_F(CardTest, TheDealMoveGlidesFromTheDeckToItsPlaceAndStops) {
  PlayercardHolder& hand = table.MakeHand({1.0f, -2.0f, 0.0f});
  Card* card = manager.GetRandomCard();
  ASSERT_NE(card, nullptr);
  hand.GetCard(card, true);
  EXPECT_TRUE(Near(card->GetCardPosition(), kDeckPoint));
  EXPECT_TRUE(card->IsMoving());

  engine.Advance(0.1);
  // CardDestination is in the hand's local space, so it is compared with the local position; the
  // deck point is a world position and is compared with GetCardPosition.
  const engine::Vector3 halfway = card->GetTransform().LocalPosition();
  EXPECT_FALSE(Near(halfway, card->CardDestination, 0.01f)) << "still on its way";
  EXPECT_FALSE(Near(card->GetCardPosition(), kDeckPoint, 0.01f)) << "left the deck";

  engine.Advance(2.0);
  EXPECT_TRUE(Near(card->GetTransform().LocalPosition(), card->CardDestination, 1e-5f));
  EXPECT_FALSE(card->IsMoving());
}

TEST_F(CardTest, TheDiscardMoveShrinksTheCardIntoThePointThenHidesItAtTheOrigin) {
  PlayercardHolder& hand = table.MakeHand({1.0f, -2.0f, 0.0f});
  Card* card = manager.GetRandomCard();
  ASSERT_NE(card, nullptr);
  hand.GetCard(card, true);
  engine.Advance(2.0);
  const engine::Vector3 inHand = card->GetCardPosition();

  card->RetriveCardAnimation(0.5f, kDiscardPoint);
  // At 0.45 s the 0.5 s delay is still running. The next advance reaches 0.55 s, when the scale
  // lies between its start of 1.0 and its goal of 0.7.
  engine.Advance(0.45);
  EXPECT_TRUE(Near(card->GetCardPosition(), inHand)) << "waits out the delay";
  engine.Advance(0.1);
  const float shrinking = card->GetTransform().LocalScale().x;
  EXPECT_GT(shrinking, 0.7f);
  EXPECT_LT(shrinking, 1.0f);

  engine.Advance(2.0);
  EXPECT_FALSE(card->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Near(card->GetCardPosition(), {}));
  // The shrunken scale is put back to full, so the card has its normal size when it is dealt
  // again.
  EXPECT_TRUE(Near(card->GetTransform().LocalScale(), {1.0f, 1.0f, 1.0f}));
  EXPECT_FALSE(card->IsMoving());
}

// The reset sends cards to the discard point for up to a second and a half, and betting
// reopens after one: a card drawn again on the way must stop going there.
TEST_F(CardTest, ACardDealtAgainWhileGoingToTheDiscardOnlyGoesToItsHand) {
  PlayercardHolder& hand = table.MakeHand({1.0f, -2.0f, 0.0f});
  Card* card = manager.GetRandomCard();
  ASSERT_NE(card, nullptr);
  card->RetriveCardAnimation(0.0f, kDiscardPoint);
  // Lets the discard get under way first, so the deal has to replace a running move and not just a
  // waiting one.
  engine.Advance(0.05);
  hand.GetCard(card, true);
  EXPECT_TRUE(card->IsMoving()) << "into the hand";
  engine.Advance(2.0);
  // A discard left running would end by hiding the card, so being active at the end shows that it
  // was dropped.
  EXPECT_TRUE(card->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Near(card->GetTransform().LocalPosition(), card->CardDestination));
}

// The moves as a card once took them: a scheduled call for every step, each taking 0.4 of the
// way left, the deal in the hand's space and the discard in the world.
class SteppedMove : public engine::Component {
 public:
  // The birth point is a world position while the destination is local to the parent, so the
  // object must already sit under the hand when this is called.
  void StartDeal(engine::Vector3 birth, engine::Vector3 destination) {
    destination_ = destination;
    GetTransform().SetPosition(birth);
    InvokeRepeating(&SteppedMove::DealStep, 0.0, kInterval);
  }
  void StartDiscard(double delay, engine::Vector3 destination) {
    destination_ = destination;
    InvokeRepeating(&SteppedMove::DiscardStep, delay, kInterval);
  }

 private:
  // Each step leaves 0.6 of the distance. From one unit away, 23 steps bring it below 1e-5, and
  // since the first runs at 0 s, that is about 0.44 s.
  static constexpr double kInterval = 0.02;
  static constexpr float kFactor = 0.4f;
  static engine::Vector3 Lerp(engine::Vector3 from, engine::Vector3 to, float factor) {
    return from + (to - from) * factor;
  }
  // Compares squared lengths, which avoids a square root; the limit is therefore squared as well.
  static bool Arrived(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-5f * 1e-5f;
  }
  void DealStep() {
    engine::Transform& transform = GetTransform();
    // The object is never snapped to its goal, so it stops within 1e-5 of it. That is why the
    // tests allow this tolerance.
    transform.SetLocalPosition(Lerp(transform.LocalPosition(), destination_, kFactor));
    if (Arrived(transform.LocalPosition(), destination_)) {
      CancelInvoke(&SteppedMove::DealStep);
    }
  }
  void DiscardStep() {
    engine::Transform& transform = GetTransform();
    // The world position is read back through the parent on every step, so rounding from that
    // conversion builds up. A version that is to match bit for bit has to go through the same
    // conversions.
    const engine::Vector3 next = Lerp(transform.Position(), destination_, kFactor);
    transform.SetPosition(next);
    transform.SetLocalScale(Lerp(transform.LocalScale(), {0.7f, 0.7f, 0.7f}, kFactor));
    // Tests the computed value and not a fresh read of the position, which could differ slightly
    // after passing through the parent's scale.
    if (Arrived(next, destination_)) {
      transform.SetPosition({});
      GetGameObject().SetActive(false);
      transform.SetLocalScale({1.0f, 1.0f, 1.0f});
      CancelInvoke(&SteppedMove::DiscardStep);
    }
  }
  engine::Vector3 destination_;
};

// Reads the card in the middle of frames, between the steps' times, as game code would.
class MoveProbe : public engine::Component {
 public:
  // The test sets both pointers before the first look; Look uses them without a null check.
  Card* card = nullptr;
  engine::Transform* stepped = nullptr;
  int looks = 0;
  int differences = 0;
  void Look() {
    ++looks;
    const engine::Vector3 read = card->GetCardPosition();
    const engine::Vector3 expected = stepped->Position();
    // Compares with no tolerance, since even a difference in the last bit counts.
    if (read.x != expected.x || read.y != expected.y || read.z != expected.z) {
      ++differences;
    }
  }
};

// Returns 0 when the two agree, and adds 1 for a differing local position and 1 for a differing
// local scale, so the sum over many frames stays 0 only if every frame matched.
int Differences(engine::Transform& a, engine::Transform& b) {
  const auto differ = [](engine::Vector3 x, engine::Vector3 y) {
    return x.x != y.x || x.y != y.y || x.z != y.z;
  };
  return (differ(a.LocalPosition(), b.LocalPosition()) ? 1 : 0) +
         (differ(a.LocalScale(), b.LocalScale()) ? 1 : 0);
}

// Worked out when read, the moves equal the stepped ones to the last bit, at the end of every
// frame and in the middle of one, whatever the frame length; the discard hides the card in
// the same frame.
TEST(CardMoveTest, TheMovesWorkedOutWhenReadEqualTheSteppedMoves) {
  // With steps every 0.02 s, a frame of 1/60 s may hold no step at all, 0.13 s holds six or seven,
  // and 0.5 s holds about 25.
  for (const double frame : {1.0 / 60.0, 0.13, 0.5}) {
    SCOPED_TRACE(frame);
    TestTable table;
    engine::Engine& engine = table.engine;
    engine.SetFrameLength(frame);
    PlayercardHolder& hand = table.MakeHand({1.0f, -2.0f, 0.0f});
    hand.GetTransform().SetLocalScale({1.25f, 0.8f, 1.0f});  // the world steps round-trip
    Card* card = table.manager->GetRandomCard();
    ASSERT_NE(card, nullptr);
    hand.GetCard(card, true);
    // The twin hangs under the same hand, so both cards share one local space and the same
    // rounding through the parent.
    engine::GameObject& twin = engine.CreateObject("SteppedCard", &hand.GetGameObject());
    SteppedMove& stepped = twin.AddComponent<SteppedMove>();
    stepped.StartDeal(card->CardBirthPosition, card->CardDestination);
    MoveProbe& probe = engine.CreateObject("Probe").AddComponent<MoveProbe>();
    probe.card = card;
    probe.stepped = &twin.GetTransform();
    // The interval is not a multiple of the 0.02 s step, so the looks drift and catch the card at
    // varying points between steps.
    probe.InvokeRepeating(&MoveProbe::Look, 0.0031, 0.0131);

    int differences = 0;
    // Even at the shortest frame, 90 frames are 1.5 s, enough for the deal to finish before the
    // discard begins.
    for (int n = 0; n < 90; ++n) {
      engine.Step(frame);
      differences += Differences(card->GetTransform(), twin.GetTransform());
    }
    EXPECT_FALSE(card->IsMoving());
    EXPECT_TRUE(Near(card->GetTransform().LocalPosition(), card->CardDestination, 1e-5f));

    card->RetriveCardAnimation(0.3f, kDiscardPoint);
    stepped.StartDiscard(0.3f, kDiscardPoint);  // the card's delay is a float
    int hiddenApart = 0;
    for (int n = 0; n < 120; ++n) {
      engine.Step(frame);
      differences += Differences(card->GetTransform(), twin.GetTransform());
      hiddenApart += card->GetGameObject().ActiveSelf() != twin.ActiveSelf() ? 1 : 0;
    }
    EXPECT_FALSE(twin.ActiveSelf()) << "the stepped discard arrived";
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(hiddenApart, 0);
    // Proves that the probe really ran, as zero differences would mean nothing without looks. At
    // 1/60 s the 210 frames last 3.5 s, which gives about 267 looks.
    EXPECT_GT(probe.looks, 100);
    EXPECT_EQ(probe.differences, 0);
  }
}

}  // namespace
}  // namespace table::testing
