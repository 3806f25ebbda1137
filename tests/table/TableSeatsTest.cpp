// The seats as the single-player table scene builds them: where their tap areas are, what a
// tap on a free seat reaches, and where the player's chips land.
#include "PlayerActionsFixture.h"
#include "SeatFixture.h"

#include "engine/TapArea.h"
#include "table/BlackJackSeat.h"
#include "table/SeatManager.h"

#include <optional>

namespace table::testing {
namespace {

// Taps go in through the engine's input at a place on the table, so the tests cover where the tap
// areas lie as well as what they trigger.
class TableSeatsTest : public PlayerActionsFixture {
 protected:
  static constexpr int kPlayerSeat = 2;

  BlackJackSeat& Seat(int seatId) { return *Spawner().SeatMGR->SeatAt(seatId); }

  // The seat whose tap area a tap at `point` reaches; none when it reaches no seat.
  std::optional<int> SeatTappedAt(engine::Vector3 point) {
    std::optional<int> tapped;
    std::vector<std::pair<engine::TapArea*, engine::TapArea::ListenerId>> listeners;
    for (int seatId = 0; seatId < CardSpawner::kSeatCount; ++seatId) {
      engine::TapArea* area = Seat(seatId).ColliderAttached;
      // The listener writes to the local variable tapped, so it must be removed before the
      // function returns; a later tap would otherwise write through a dead reference. The seat's
      // number is captured by value, as the loop variable changes.
      listeners.emplace_back(area, area->AddListener([&tapped, seatId] { tapped = seatId; }));
    }
    engine.GetInput().TapAt(point);
    for (const auto& [area, id] : listeners) {
      area->RemoveListener(id);
    }
    return tapped;
  }
};

// A seat has to lie inside the 800 by 480 screen to be reachable at all. The tap at a seat's own
// position must then report that seat and no neighbour.
TEST_F(TableSeatsTest, EachFreeSeatTakesTapsOnItsOwnPlaceInViewAndTheTakenSeatNone) {
  for (int seatId = 0; seatId < CardSpawner::kSeatCount; ++seatId) {
    SCOPED_TRACE(seatId);
    const engine::Vector3 place = Seat(seatId).GetPosition();
    const engine::Vector3 onScreen = engine.GetScreen().WorldToScreenPoint(place);
    EXPECT_TRUE(onScreen.x > 0.0f && onScreen.x < 800.0f && onScreen.y > 0.0f &&
                onScreen.y < 480.0f);
    if (seatId == kPlayerSeat) {
      EXPECT_EQ(SeatTappedAt(place), std::nullopt) << "the player's own seat is taken";
    } else {
      EXPECT_EQ(SeatTappedAt(place), seatId);
    }
  }
  EXPECT_EQ(Player().GetPosition(), Seat(kPlayerSeat).GetPosition());
}

// The minimum itself is not enough: 100 is refused and 101 passes, which shows as an empty alert
// text. The player stays on seat 2 in either case.
TEST_F(TableSeatsTest, ATapOnAFreeSeatAsksToSitWhichNeedsMoreThanTheTableMinimum) {
  const struct {
    int balance;
    const char* alert;
  } cases[] = {{100, "Insufficient  Balence"}, {101, ""}, {50, "Insufficient  Balence"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    ReopenTableWith(c.balance);
    // A message still showing from the opening would be mistaken for the answer to the tap.
    engine.Advance(presentation::GameAlert::kShowSeconds);  // past any message of the start
    ASSERT_EQ(AlertText(), "");
    engine.GetInput().TapAt(Seat(0).GetPosition());
    EXPECT_EQ(AlertText(), c.alert);
    EXPECT_EQ(Player().SeatID, kPlayerSeat) << "the single player keeps its seat";
    EXPECT_EQ(Player().GetPosition(), Seat(kPlayerSeat).GetPosition());
  }
}

TEST_F(TableSeatsTest, ABetLocksTheSeatsAndItsChipsLandAroundThePlayersChipPoint) {
  // Seat 0 answers before the bet, so the missing answers afterwards are due to the bet and not to
  // a dead tap area.
  ASSERT_EQ(SeatTappedAt(Seat(0).GetPosition()), 0);
  ASSERT_TRUE(PressChips({core::ChipType::Hundred, core::ChipType::Fifty}));
  for (int seatId = 0; seatId < CardSpawner::kSeatCount; ++seatId) {
    EXPECT_EQ(SeatTappedAt(Seat(seatId).GetPosition()), std::nullopt) << seatId;
  }
  const engine::Vector3 chipPoint = Seat(kPlayerSeat).ExactChipAreaPosition();
  ASSERT_EQ(PlayerHand().ChipsCreated.size(), 2u);
  // ChipFinalPosition is the place a chip is heading for, so the check does not depend on how far
  // its flight has got.
  for (const engine::Weak<ChipScript>& chip : PlayerHand().ChipsCreated) {
    EXPECT_TRUE(AroundChipPoint(chip->ChipFinalPosition, chipPoint, chipPoint.z - 5.0f));
  }
}

}  // namespace
}  // namespace table::testing
