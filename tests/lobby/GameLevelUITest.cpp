/*
 * Checks how the table's level display turns won hands into a level, a bar width and a coin
 * reward. The tests set GameData::PlayerWonCount and then call UpdateLevel, which may pay out, or
 * SetLevel, which just draws. Results are read from the display, the balance, the store, the alert
 * and the level-up popup.
 */
#include "TableExtrasFixture.h"

#include <fmt/format.h>

namespace lobby::testing {
namespace {

using core::GameData;

class GameLevelUITest : public TableExtrasFixture {
 protected:
  float BarWidth() { return Level().LoadBar->GetGameObject().GetTransform().LocalScale().x; }
  float BarHeight() { return Level().LoadBar->GetGameObject().GetTransform().LocalScale().y; }
  std::string LevelShown() { return Level().LevelText->GetText(); }
  bool LevelUpShown() { return LevelUpPopup().GetGameObject().ActiveSelf(); }
};

TEST_F(GameLevelUITest, AWonHandThatCompletesALevelGrantsTheRewardAndShowsThePopup) {
  struct WonCase {
    int handsWon;
    const char* levelShown;
    float barShare;
    bool reward;
  };
  // A level takes 50 wins. At 51 wins, 51 / 50 = 1 full level shows as "2" and the remainder 1
  // fills 1/50 of the bar; a remainder of 0 empties the bar and pays the reward.
  const WonCase cases[] = {
      {49, "1", 49.0f / 50.0f, false},
      {50, "2", 0.0f, true},
      {51, "2", 1.0f / 50.0f, false},
      {100, "3", 0.0f, true},
  };
  for (const WonCase& c : cases) {
    SCOPED_TRACE(fmt::format("{} hands won", c.handsWon));
    // Entering the table anew starts each case with the level-up popup hidden.
    EnterTable();
    ASSERT_FALSE(LevelUpShown());
    GameData::PlayerWonCount = c.handsWon;
    const int before = Balance();
    Level().UpdateLevel();

    EXPECT_EQ(LevelShown(), c.levelShown);
    EXPECT_EQ(GameData::GamePlayerLevel, c.handsWon / 50);
    EXPECT_FLOAT_EQ(BarWidth(), kFullBar.x * c.barShare);
    EXPECT_FLOAT_EQ(BarHeight(), kFullBar.y);
    EXPECT_EQ(Balance(), before + (c.reward ? 5000 : 0));
    EXPECT_EQ(Stored("CoinsCount"), Balance());
    EXPECT_EQ(AlertText(), c.reward ? "You have got 5000 coins" : "");
    EXPECT_EQ(LevelUpShown(), c.reward);
  }
}

TEST_F(GameLevelUITest, TheLevelUpPopupHidesFourSecondsAfterItOpens) {
  GameData::PlayerWonCount = 50;
  Level().UpdateLevel();
  ASSERT_TRUE(LevelUpShown());
  // The two checks lie 0.1 s before and 0.1 s after the limit.
  engine.Advance(LevelUpAlert::kShowSeconds - 0.1);
  EXPECT_TRUE(LevelUpShown());
  engine.Advance(0.2);
  EXPECT_FALSE(LevelUpShown());
}

TEST_F(GameLevelUITest, DrawingTheBarNeverGrantsTheReward) {
  GameData::PlayerWonCount = 50;
  const int before = Balance();
  Level().SetLevel();
  EXPECT_EQ(LevelShown(), "2");
  EXPECT_EQ(Balance(), before);
  EXPECT_FALSE(LevelUpShown());

  EnterTable();  // the bar is drawn when the table starts
  EXPECT_EQ(LevelShown(), "2");
  EXPECT_FLOAT_EQ(BarWidth(), 0.0f);
  EXPECT_EQ(Balance(), before);
}

TEST_F(GameLevelUITest, APlayerWhoseStartingBalanceWasNeverGrantedGetsNoReward) {
  // A zero marker means the first-run grant has not happened, which blocks the reward but not the
  // level shown.
  engine.Preferences().SetInt("FirstTimePlayer", 0);
  GameData::PlayerWonCount = 50;
  const int before = Balance();
  Level().UpdateLevel();
  EXPECT_EQ(LevelShown(), "2");
  EXPECT_EQ(Balance(), before);
  EXPECT_FALSE(LevelUpShown());
}

}  // namespace
}  // namespace lobby::testing
