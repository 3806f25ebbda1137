/*
 * Checks when pressing a chip button leads to a handled click, by balance and by whether the
 * button is active. Press reports whether the button accepted the press, and the log shows whether
 * the listener ran.
 */
#include "core/GameData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "support/LogCapture.h"
#include "table/ChipButton.h"

#include <gtest/gtest.h>

#include <string>

namespace table::testing {
namespace {

// A chip button alone in a scene without a player controller: every click it handles is
// reported as a warning naming the button, so the warnings count the clicks that arrived.
class ChipButtonTest : public ::testing::Test {
 protected:
  ChipButtonTest() {
    core::GameData::ResetToInitialValues();
    // The batch stays open until the constructor ends, so the chip type is set before it closes.
    engine::Engine::CreationBatch batch(engine);
    object.AddComponent<engine::Button>();
    object.AddComponent<engine::Image>();
    chip = &object.AddComponent<ChipButton>();
    chip->MyChipType = core::ChipType::FiveHundred;
  }

  // Counts every warning since the capture began, so the figure only grows and an unrelated
  // warning would count too.
  std::size_t ClicksHandled() const { return log.CountFrom(spdlog::level::warn); }

  // Members are built in this order: the log listens before the engine exists, and the object
  // needs the engine.
  platform::testing::LogCapture log;
  engine::Engine engine;
  engine::GameObject& object = engine.CreateObject("ChipButton500");
  ChipButton* chip = nullptr;
};

TEST_F(ChipButtonTest, APressOfAnEnabledButtonClicksOnce) {
  EXPECT_TRUE(chip->button->Press());
  EXPECT_EQ(ClicksHandled(), 1u);
  EXPECT_TRUE(log.Has(spdlog::level::warn, "ChipButton500", "no player controller"));
}

TEST_F(ChipButtonTest, TheBalanceDecidesWhetherAPressDoesAnything) {
  const struct {
    int balance;
    bool pressable;
  } cases[] = {{499, false}, {500, true}, {0, false}, {100000, true}};
  // A running total, because earlier warnings remain: 0, 1, 1, 2 over the four cases. A balance
  // equal to the chip's 500 is enough; 499 is not.
  std::size_t clicks = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    chip->UpdateChipButtonStatus(c.balance);
    EXPECT_EQ(chip->RaycastTarget, c.pressable);
    EXPECT_EQ(chip->button->Press(), c.pressable);
    clicks += c.pressable ? 1 : 0;
    EXPECT_EQ(ClicksHandled(), clicks);
  }
}

TEST_F(ChipButtonTest, TheListenerIsDetachedWhileTheButtonIsInactiveAndAttachedOnceAfter) {
  chip->SetObjectStatusTo(false);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_FALSE(chip->button->Press());
  EXPECT_EQ(ClicksHandled(), 0u);
  chip->SetObjectStatusTo(true);
  // Repeats hiding and showing, so a listener added on each showing without being removed would
  // log more than one click.
  chip->SetObjectStatusTo(false);
  chip->SetObjectStatusTo(true);
  EXPECT_TRUE(chip->button->Press());
  EXPECT_EQ(ClicksHandled(), 1u) << "one listener, however often the button was shown";
}

}  // namespace
}  // namespace table::testing
