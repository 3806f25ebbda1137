/*
 * Runs the counting animation of the score box with a repeating call and reads the label after
 * each tick. The count must end exactly on the new value and the repetition must then cancel
 * itself.
 */
#include "table/PlayerScoreBox.h"

#include "engine/Engine.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace table {
namespace {

TEST(PlayerScoreBoxTest, TheCountStepsUpAndStopsOnTheNewCount) {
  const struct {
    const char* what;
    int step;
    std::vector<std::string> shown;
  } cases[] = {
      {"steps of 40 up to 100", 40, {"40", "80", "100", "100"}},
      {"a step of 0 arrives at once", 0, {"100", "100", "100", "100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine engine;
    engine::GameObject& object = engine.CreateObject("PlayerScoreBox");
    auto& box = object.AddComponent<PlayerScoreBox>();
    box.CoinLabel = object.AddComponent<engine::Text>();
    box.NewCoinCount = 100;
    box.IncrementValue = c.step;
    box.InvokeRepeating(&PlayerScoreBox::ScoreNumberAnimation, 0.1, 0.1);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
      // The call first falls due after 0.1 s and then every 0.1 s, so each advance covers one
      // step.
      engine.Advance(0.1);
      shown.push_back(box.CoinLabel->GetText());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(box.IsInvoking(&PlayerScoreBox::ScoreNumberAnimation));
  }
}

}  // namespace
}  // namespace table
