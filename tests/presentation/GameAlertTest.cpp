/*
 * Follows a one-line message display through simulated time, checking when its text disappears.
 * Hides already pending are not cancelled by a newer message, so a message can vanish early. The
 * second test covers a line whose start is delayed until its first message activates it.
 */
#include "presentation/GameAlert.h"

#include "engine/Engine.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

namespace presentation {
namespace {

TEST(GameAlertTest, EachMessageHidesFourSecondsAfterTheFirstOfThoseStillShowing) {
  engine::Engine engine;
  engine::GameObject& line = engine.CreateObject("GameAlert");
  auto& alert = line.AddComponent<GameAlert>();
  alert.AlertText = line.AddComponent<engine::Text>();
  engine.Advance(0.1);
  EXPECT_FALSE(line.ActiveSelf()) << "hidden when it starts";

  // Counting from here, the first hide is due at 4 s. The second message arrives at 2 s with its
  // own hide due at 6 s, yet goes at 4 s. The third arrives at 4.01 s and is cut off at 6 s, after
  // about 2 s.
  alert.ShowAlert("Bet limit reached!");
  engine.Advance(2.0);
  alert.ShowAlert("Your Bet amount is too low");
  EXPECT_EQ(alert.ShownText(), "Your Bet amount is too low");
  engine.Advance(1.99);
  EXPECT_EQ(alert.ShownText(), "Your Bet amount is too low");
  engine.Advance(0.02);
  EXPECT_EQ(alert.ShownText(), "") << "the second message lasts only 2 s";
  alert.ShowAlert("You have got 1000 coins");
  engine.Advance(2.5);
  EXPECT_EQ(alert.ShownText(), "") << "the second message's own hide falls due now";
}

TEST(GameAlertTest, ALineBuiltHiddenKeepsItsFirstMessageTheFullFourSeconds) {
  engine::Engine engine;
  engine::GameObject& line = engine.CreateObject("GameAlert");
  // While inactive, the line does not start during the advance below. Its start then coincides
  // with the first message and must neither hide it nor shorten its time.
  line.SetActive(false);
  auto& alert = line.AddComponent<GameAlert>();
  alert.AlertText = line.AddComponent<engine::Text>();
  engine.Advance(0.1);

  alert.ShowAlert("Bet limit reached!");  // the line starts only now
  engine.Advance(GameAlert::kShowSeconds - 0.01);
  EXPECT_EQ(alert.ShownText(), "Bet limit reached!");
  engine.Advance(0.02);
  EXPECT_EQ(alert.ShownText(), "");
}

}  // namespace
}  // namespace presentation
