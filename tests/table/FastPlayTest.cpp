/*
 * Measures the time from Deal to the player's turn with fast play off and on, and checks that the
 * setting survives a reopened table but does not speed up another scene. The test is one sequence,
 * and each part relies on the setting and table state left by the part before.
 */
#include "TableControlsFixture.h"

#include "engine/Toggle.h"
#include "presentation/GameSettings.h"
#include "table/ChipsButtonsController.h"

#include <gtest/gtest.h>

namespace table::testing {
namespace {

class FastPlayTest : public TableControlsFixture {
 protected:
  engine::Toggle& FastPlay() {
    auto* settings = engine.FindObjectOfType<presentation::GameSettings>(true);
    return *settings->FastPlayButton.Get();
  }

  // Real seconds from Deal until the player's controls are offered.
  double SecondsToTheTurn() {
    StackShoe({Rank(10), Rank(9), Rank(7), Rank(8)});  // 17 against the dealer's 9
    // Unscaled time is needed because fast play doubles the clock's scale; scaled time would read
    // about 2.5 s in both runs.
    const double dealt = engine.GetClock().UnscaledTime();
    BetAndDeal(100);
    EXPECT_TRUE(engine.AdvanceUntil([&] { return Manager().ControlsOffered(); }, 10.0));
    return engine.GetClock().UnscaledTime() - dealt;
  }
};

TEST_F(FastPlayTest, OffByDefaultAndWhenOnEveryTableTimingRunsTwiceAsFast) {
  EXPECT_FALSE(FastPlay().IsOn());
  EXPECT_NEAR(SecondsToTheTurn(), 2.5, 0.05) << "four cards at half-second steps, then 1 s";

  ASSERT_TRUE(engine.Find("SettingsButton")->GetComponent<engine::Button>()->Press());
  ASSERT_TRUE(FastPlay().Press());
  EXPECT_EQ(engine.Preferences().GetInt("FastPlay"), 1) << "kept with the other settings";
  Manager().OnPlayerStand();
  // The second deal needs a cleared bet and then an open chip row, so both are awaited in turn.
  ASSERT_TRUE(engine.AdvanceUntil(
      [&] { return Manager().OurPlayer->ScoreCtrl->GetBetAmount(0) == 0; }, 20.0));
  ASSERT_TRUE(engine.AdvanceUntil([&] { return Manager().ChipsButtonCtrl->ChipsIsOpen; }, 10.0));
  EXPECT_NEAR(SecondsToTheTurn(), 1.25, 0.05);

  ReopenTable();  // the stored setting holds at the next visit
  EXPECT_TRUE(FastPlay().IsOn());
  EXPECT_DOUBLE_EQ(engine.GetClock().TimeScale(), 2.0);

  // The lobby runs at its own speed.
  engine.RegisterScene("LevelScene", [](engine::Engine& e) { e.CreateObject("StandInLobby"); });
  engine.LoadScene("LevelScene");
  // The scale is read only after a frame has run in the new scene.
  NextFrame();
  EXPECT_DOUBLE_EQ(engine.GetClock().TimeScale(), 1.0);
  // The setting is still on, so the normal speed comes from leaving the table and not from
  // switching fast play off.
  EXPECT_EQ(engine.Preferences().GetInt("FastPlay"), 1);
}

}  // namespace
}  // namespace table::testing
