/*
 * Tests how the daily bonus popup lays out its row of boxes for a streak day and how accepting the
 * bonus pays it out. The fixture opens the lobby on a fixed date, and its helpers each read one
 * property from all the boxes in order, so that a whole row can be compared at once. The layout
 * tests call SetDailyBonus themselves, while the acceptance test stores a streak and a balance
 * before it starts the lobby, so that the popup comes up on its own.
 */
#include "LobbyFixture.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/BonusBox.h"

#include <fmt/format.h>

#include <vector>

namespace lobby::testing {
namespace {

using core::GameData;
using Texts = std::vector<std::string>;
using Flags = std::vector<bool>;

class DailyBonusPopupTest : public LobbyFixture {
 protected:
  DailyBonusPopupTest() { StartLobbyOn(2025y / March / 10); }

  // Reads the popup's list afresh on each call. StartLobbyOn brings a new popup, so pointers
  // obtained before it must not be used after it.
  std::vector<BonusBox*> Boxes() {
    std::vector<BonusBox*> boxes;
    for (const engine::Weak<BonusBox>& box : BonusPopup().BonusBoxes) {
      boxes.push_back(box.Get());
    }
    return boxes;
  }
  Texts DayTexts() {
    Texts texts;
    for (BonusBox* box : Boxes()) {
      texts.push_back(box->DayText->GetText());
    }
    return texts;
  }
  Texts BonusTexts() {
    Texts texts;
    for (BonusBox* box : Boxes()) {
      texts.push_back(box->BonusText->GetText());
    }
    return texts;
  }
  Flags Highlighted() {
    Flags flags;
    for (BonusBox* box : Boxes()) {
      flags.push_back(box->TodayBox->Enabled());
    }
    return flags;
  }
  Flags Ticked() {
    Flags flags;
    for (BonusBox* box : Boxes()) {
      flags.push_back(box->Img->Enabled());
    }
    return flags;
  }
};

TEST_F(DailyBonusPopupTest, TheBoxesAreLaidOutAroundTheStreakDay) {
  struct LayoutCase {
    int day;
    Texts days;
    Texts bonuses;
    Flags highlighted;  // today's box
    Flags ticked;       // days up to today keep their ticks
    int bonusPoint;
  };
  // The bonus is 5000 for each streak day up to 25000 on day 5, and stays there. Day 1 opens the
  // row. On day 5 the row has moved along by one, so that today is in the fourth box and day 6 is
  // still in view, and day 6 then starts a new row of its own.
  const LayoutCase cases[] = {
      {1,
       {"1", "2", "3", "4", "5"},
       {"5000", "10000", "15000", "20000", "25000"},
       {true, false, false, false, false},
       {true, false, false, false, false},
       5000},
      {5,
       {"2", "3", "4", "5", "6"},
       {"10000", "15000", "20000", "25000", "25000"},
       {false, false, false, true, false},
       {true, true, true, true, false},
       25000},
      {6,
       {"6", "7", "8", "9", "10"},
       {"25000", "25000", "25000", "25000", "25000"},
       {true, false, false, false, false},
       {true, false, false, false, false},
       25000},
  };
  ASSERT_EQ(Boxes().size(), 5u);
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(fmt::format("day {}", c.day));
    StartLobbyOn(2025y / March / 10);  // a fresh popup, with every tick and no highlight
    BonusPopup().SetDailyBonus(c.day);

    EXPECT_EQ(DayTexts(), c.days);
    EXPECT_EQ(BonusTexts(), c.bonuses);
    EXPECT_EQ(Highlighted(), c.highlighted);
    EXPECT_EQ(Ticked(), c.ticked);
    EXPECT_EQ(BonusPopup().BonusPoint, c.bonusPoint);
    EXPECT_FALSE(BonusShown()) << "the layout alone leaves the popup hidden";
  }
}

TEST_F(DailyBonusPopupTest, ARowShorterThanFourBoxesEndsWithTodayOnAFullRow) {
  StartLobbyOn(2025y / March / 10);  // the same day: a fresh popup, not laid out
  // A reference to the popup's own list, so the resize below really takes two of its five boxes
  // away.
  std::vector<engine::Weak<BonusBox>>& boxes = BonusPopup().BonusBoxes;
  boxes.resize(3);
  // Three boxes have no fourth place for today, so day 3 falls in the last one with no later day
  // after it, and is worth 3 x 5000 = 15000.
  BonusPopup().SetDailyBonus(3);
  EXPECT_EQ(DayTexts(), (Texts{"1", "2", "3"}));
  EXPECT_EQ(Highlighted(), (Flags{false, false, true}));
  EXPECT_EQ(BonusPopup().BonusPoint, 15000);
}

TEST_F(DailyBonusPopupTest, AcceptingGrantsTodaysBonusOnceAndClosesThePopup) {
  // The streak and the balance have to be in place before the lobby starts. A streak of 2 stored
  // the day before makes this day 3, and its 15000 on top of 1000 gives the 16000 expected below.
  StoreStreak(2025y / March / 10, 2, 0);
  GameData::PlayerBalence = 1000;
  StartLobbyOn(2025y / March / 11);  // day 3
  ASSERT_TRUE(BonusShown());
  ASSERT_EQ(BonusPopup().BonusPoint, 15000);
  ASSERT_EQ(BalanceShown(), "1000");

  ASSERT_TRUE(Control<engine::Button>("AcceptButton").Press());
  EXPECT_EQ(BalanceShown(), "16000") << "the profile panel shows the new balance at once";
  EXPECT_FALSE(BonusShown());
  EXPECT_EQ(AlertText(), "You have got 15000 coin bonus!");
  EXPECT_EQ(GameData::PlayerBalence, 16000);
  // The new balance has to reach the stored value as well as the one in memory, or the grant would
  // be lost at the next start.
  EXPECT_EQ(Stored("CoinsCount"), 16000);
  EXPECT_EQ(GameData::DailyBonus, 0);
  EXPECT_EQ(BonusPopup().BonusPoint, 0);

  // This calls the method directly, as the popup is already closed. BonusPoint was cleared by the
  // first acceptance, so there is nothing left to add.
  BonusPopup().AcceptBonus();
  EXPECT_EQ(GameData::PlayerBalence, 16000) << "a second acceptance grants nothing";
}

}  // namespace
}  // namespace lobby::testing
