// The level-up reward as the table pays it: hands are played out on the real table with a
// stacked shoe, and only the won hand that completes a level pays and opens the popup.
#include "engine/Text.h"
#include "lobby/GameLevelUI.h"
#include "lobby/LevelUpAlert.h"
#include "presentation/GameAlert.h"
#include "table/SinglePlayerTableFixture.h"

#include <gtest/gtest.h>

namespace lobby::testing {
namespace {

using table::testing::Rank;

class TableLevelUpTest : public table::testing::SinglePlayerTableFixture {
 protected:
  static constexpr int kBet = 100;

  TableLevelUpTest() {
    engine.Preferences().SetInt("FirstTimePlayer", 1);
    engine.Preferences().SetInt("wonCount", 48);
    core::GameData::PlayerWonCount = 48;
  }

  // Plays one round to its settlement: the player stands on 20 against the dealer's 17, or
  // on 17 against the dealer's 20.
  void PlayRound(bool playerWins) {
    if (playerWins) {
      StackShoe({Rank(10), Rank(10), Rank(10), Rank(7)});
    } else {
      StackShoe({Rank(10), Rank(10), Rank(7), Rank(10)});
    }
    BetAndDeal(kBet);
    engine.Advance(3.0);
    Manager().RoundFinished();
    engine.Advance(3.01);  // the dealer's hand stands at once: settled 3 s after the stand
  }

  void WaitForNextRound() { engine.Advance(4.5); }

  int Balance() { return Player().COINBalence; }
  bool LevelUpShown() {
    return engine.FindObjectOfType<LevelUpAlert>(true)->GetGameObject().ActiveSelf();
  }
  std::string LevelShown() {
    return engine.FindObjectOfType<GameLevelUI>(true)->LevelText->GetText();
  }
  std::string AlertText() { return Manager().ALert->ShownText(); }
};

TEST_F(TableLevelUpTest, TheFiftiethWonHandPaysOnceAndShowsThePopup) {
  const int start = Balance();
  PlayRound(true);
  EXPECT_EQ(engine.Preferences().GetInt("wonCount"), 49);
  EXPECT_EQ(Balance(), start + kBet) << "the 49th win pays only the hand";
  EXPECT_FALSE(LevelUpShown());
  EXPECT_EQ(LevelShown(), "1");
  WaitForNextRound();

  PlayRound(true);
  EXPECT_EQ(engine.Preferences().GetInt("wonCount"), 50);
  EXPECT_EQ(Balance(), start + 2 * kBet + 5000);
  EXPECT_EQ(engine.Preferences().GetInt("CoinsCount"), Balance());
  EXPECT_EQ(AlertText(), "You have got 5000 coins");
  EXPECT_TRUE(LevelUpShown());
  EXPECT_EQ(LevelShown(), "2");
  engine.Advance(LevelUpAlert::kShowSeconds);
  EXPECT_FALSE(LevelUpShown());
  WaitForNextRound();

  PlayRound(false);
  EXPECT_EQ(engine.Preferences().GetInt("wonCount"), 50);
  EXPECT_EQ(Balance(), start + kBet + 5000) << "a lost hand at a full level pays nothing more";
  EXPECT_FALSE(LevelUpShown());
  WaitForNextRound();

  PlayRound(true);
  EXPECT_EQ(engine.Preferences().GetInt("wonCount"), 51);
  EXPECT_EQ(Balance(), start + 2 * kBet + 5000);
  EXPECT_FALSE(LevelUpShown());
}

}  // namespace
}  // namespace lobby::testing
