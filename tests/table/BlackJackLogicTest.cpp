/*
 * Checks how a hand's total, its count of aces worth 11 and its status change as cards are judged
 * one after another. Each row deals cards into a fresh hand and judges each one as it arrives,
 * then may turn cards over and judge them again. The total is built up step by step, so the order
 * of the cards in a row matters.
 */
#include "TableFixture.h"
#include "table/BlackJackLogic.h"

namespace table::testing {
namespace {

using core::PlayerStatus;

struct Deal {
  int rank;
  bool faceDown = false;
};

struct HandCase {
  const char* name;
  std::vector<Deal> deals;              // in order, into a fresh hand
  std::vector<std::size_t> turnedOver;  // cards turned face up afterwards and judged again
  int value;
  int aces;
  PlayerStatus status;
};

class BlackJackLogicTest : public TableTest {
 protected:
  // The tests reach the logic through Reference(), so the component has to exist before the first
  // card is judged.
  BlackJackLogicTest() { engine.CreateObject("BlackJackLogic").AddComponent<BlackJackLogic>(); }

  // Judges the card and stores the result as the participant does.
  static void Judge(Card* card, PlayercardHolder& hand, bool taken) {
    const PlayerStatus result =
        BlackJackLogic::Reference()->BustedorNotResult(card, hand).PlayerResultStatus;
    hand.HandStatus = result;
    // GotStatus changes when a card is taken. Turning over a card that is already in the hand
    // updates HandStatus alone.
    if (taken) {
      hand.GotStatus = result;
    }
  }
};

TEST_F(BlackJackLogicTest, EachCardUpdatesTheHandsTotalAcesAndStatus) {
  // An ace enters as 11 and drops to 1 when the total would pass 21. Ace, nine, ace gives 11 + 9 +
  // 11 = 31, then 21 with one ace still at 11. Ace, five, five, ace gives 32, then 22, then 12
  // with none left, while the status stays TwentyOne from the third card.
  const HandCase cases[] = {
      {"ace king", {{1}, {13}}, {}, 21, 1, PlayerStatus::BlackJack},
      {"ace ace", {{1}, {1}}, {}, 12, 1, PlayerStatus::None},
      {"ace six", {{1}, {6}}, {}, 17, 1, PlayerStatus::None},
      {"ten six ace", {{10}, {6}, {1}}, {}, 17, 0, PlayerStatus::None},
      {"seven seven seven", {{7}, {7}, {7}}, {}, 21, 0, PlayerStatus::TwentyOne},
      {"ace nine ace", {{1}, {9}, {1}}, {}, 21, 1, PlayerStatus::TwentyOne},
      {"five cards of 16", {{2}, {3}, {2}, {4}, {5}}, {}, 16, 0, PlayerStatus::FiveDragons},
      {"five cards of 21", {{2}, {3}, {4}, {5}, {7}}, {}, 21, 0, PlayerStatus::FiveDragons},
      {"21 by softening the fifth card",
       {{2}, {3}, {4}, {1}, {1}},
       {},
       21,
       1,
       PlayerStatus::TwentyOne},
      {"ten six six", {{10}, {6}, {6}}, {}, 22, 0, PlayerStatus::Busted},
      {"ace ace ten king", {{1}, {1}, {10}, {13}}, {}, 22, 0, PlayerStatus::Busted},
      {"soft 21 then an ace keeps its status",
       {{1}, {5}, {5}, {1}},
       {},
       12,
       0,
       PlayerStatus::TwentyOne},
      {"ace, king face down", {{1}, {13, true}}, {}, 11, 1, PlayerStatus::None},
      {"ace, king turned over and judged twice",
       {{1}, {13, true}},
       {1, 1},
       21,
       1,
       PlayerStatus::BlackJack},
  };
  for (const HandCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayercardHolder& hand = table.MakeHand();
    for (const Deal& deal : c.deals) {
      Card* card = manager.CreateCardWithIndex(deal.rank);  // spades: the id is the rank
      ASSERT_NE(card, nullptr);
      // Turned down before it is judged, so its value stays out of the total: ace and hidden king
      // count 11.
      if (deal.faceDown) {
        card->flipCard(true);
      }
      hand.GetCard(card, false);
      Judge(card, hand, true);
    }
    // One row lists the same card twice. The king adds 10 the first time and nothing the second,
    // so the total is 21 and not 31.
    for (std::size_t index : c.turnedOver) {
      Card* card = hand.CardsGot.at(index).Get();
      card->flipCard(false);
      Judge(card, hand, false);
    }
    EXPECT_EQ(hand.HandCardValue, c.value);
    EXPECT_EQ(hand.AceCount, c.aces);
    EXPECT_EQ(hand.HandStatus, c.status);
    for (const auto& card : hand.CardsGot) {
      EXPECT_EQ(card->AlreadyChecked, !card->CardFlipped) << "face-up cards are counted";
    }
  }
}

// With a null card the result repeats the status the hand already has, and the total stays as it
// was.
TEST_F(BlackJackLogicTest, NoCardLeavesTheHandAsItIs) {
  PlayercardHolder& hand = table.MakeHand();
  hand.HandCardValue = 19;
  hand.HandStatus = PlayerStatus::TwentyOne;
  EXPECT_EQ(BlackJackLogic::Reference()->BustedorNotResult(nullptr, hand).PlayerResultStatus,
            PlayerStatus::TwentyOne);
  EXPECT_EQ(hand.HandCardValue, 19);
}

}  // namespace
}  // namespace table::testing
