/*
 * Builds a nine-button chip row on a canvas and checks which chips can be pressed for a given
 * balance and open state. The fixture stores a balance of 600, runs one frame so the row starts,
 * then opens it. Tests change the state through the controller and read the result back through
 * Enabled(), which looks at both the image flag and the button. The controller keeps its state
 * between calls, so the order of calls inside a test matters.
 */
#include "core/GameData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "scenes/ChipButtonRow.h"
#include "table/ChipButton.h"
#include "table/ChipsButtonsController.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace table::testing {
namespace {

// Compared with the controller's buttons index by index, so the order here is the order on screen,
// lowest value first. Its size also stands for the whole row.
constexpr core::ChipType kRow[] = {
    core::ChipType::Ten,         core::ChipType::Fifty,           core::ChipType::Hundred,
    core::ChipType::FiveHundred, core::ChipType::OneThousand,     core::ChipType::FiveThousand,
    core::ChipType::TenThousand, core::ChipType::HundredThousand, core::ChipType::OneMillion};

class ChipsButtonsControllerTest : public ::testing::Test {
 protected:
  // Covers the chips up to 500 but not 1000, so a row that follows the balance differs from both
  // an empty and a full one.
  static constexpr int kStoredBalance = 600;

  ChipsButtonsControllerTest() {
    core::GameData::ResetToInitialValues();
    // The row is already built here, because members are initialised before the constructor body.
    // The balance must be stored before the first frame, when the row starts.
    core::GameData::PlayerBalence = kStoredBalance;
    engine.Step(engine.FrameLength());  // the row starts
    controller.SetRowOpen(true);        // betting is open, as at the table between rounds
  }

  // The face values of the buttons a tap would reach, in row order. A button counts only
  // when its image takes touches and its button is interactable; a button that looks
  // pressable while a press would be refused (a closed row) is reported as a fault.
  std::vector<int> Enabled() const {
    std::vector<int> values;
    for (const engine::Weak<ChipButton>& handle : controller.ChipButtons) {
      const ChipButton& chip = *handle.Get();
      // In a closed row the image may still take touches, but the button must then refuse the
      // press. EXPECT is used because ASSERT cannot return from a function with a result.
      EXPECT_EQ(chip.RaycastTarget && controller.ChipsIsOpen, chip.button->Interactable())
          << "image and button disagree for " << static_cast<int>(chip.MyChipType);
      if (chip.RaycastTarget && chip.button->Interactable()) {
        values.push_back(static_cast<int>(chip.MyChipType));
      }
    }
    return values;
  }

  engine::Engine engine;
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  // Declaration order matters: the engine makes the canvas, the canvas parents the row, and the
  // controller is found on the row.
  engine::GameObject& row = scenes::BuildChipButtonRow(engine, &canvas);
  ChipsButtonsController& controller = *row.GetComponent<ChipsButtonsController>();
};

TEST_F(ChipsButtonsControllerTest, TheRowHasOneButtonPerDenominationUnderTheCanvas) {
  EXPECT_EQ(row.Name(), "ChipButtons");
  EXPECT_EQ(row.Parent(), &canvas);
  // Stops the test here on a wrong count, since the loop indexes the controller's list by the size
  // of kRow.
  ASSERT_EQ(controller.ChipButtons.size(), std::size(kRow));
  for (std::size_t i = 0; i < std::size(kRow); ++i) {
    const ChipButton* chip = controller.ChipButtons[i].Get();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->MyChipType, kRow[i]);
    EXPECT_EQ(chip->GetGameObject().Parent(), &row);
    EXPECT_NE(chip->button, nullptr);
    EXPECT_NE(chip->IMG, nullptr);
  }
}

TEST_F(ChipsButtonsControllerTest, AtStartTheRowFollowsTheStoredBalance) {
  EXPECT_EQ(Enabled(), (std::vector<int>{10, 50, 100, 500}));
}

TEST_F(ChipsButtonsControllerTest, AClosedRowShowsEveryChipOffAndReopensWithTheAffordableOnes) {
  controller.ToggleMenu(false);  // a round is under way
  EXPECT_EQ(Enabled(), std::vector<int>{});
  controller.UpdateChipButtonsStatus(100000);  // a payout while closed keeps the row off
  EXPECT_EQ(Enabled(), std::vector<int>{});
  // The 100000 chip is expected although the stored balance was set to 600: the amount reported
  // while the row was closed counts once it opens.
  controller.ChangeAllChipButtonStatusTo(true);  // betting opens again
  EXPECT_EQ(Enabled(), (std::vector<int>{10, 50, 100, 500, 1000, 5000, 10000, 100000}));
}

TEST_F(ChipsButtonsControllerTest, ExactlyTheChipsTheBalanceCoversAreEnabled) {
  // The cases run in order on one controller. Pairs such as 9 and 10 or 99 and 100 sit on both
  // sides of a chip's value, and the final 50 only proves something because it follows a full row.
  const struct {
    int balance;
    std::vector<int> enabled;
  } cases[] = {
      {-100, {}},
      {0, {}},
      {9, {}},
      {10, {10}},
      {99, {10, 50}},
      {100, {10, 50, 100}},
      {4999, {10, 50, 100, 500, 1000}},
      {99999, {10, 50, 100, 500, 1000, 5000, 10000}},
      {999999, {10, 50, 100, 500, 1000, 5000, 10000, 100000}},
      {1000000, {10, 50, 100, 500, 1000, 5000, 10000, 100000, 1000000}},
      {INT_MAX, {10, 50, 100, 500, 1000, 5000, 10000, 100000, 1000000}},
      {50, {10, 50}},  // lowering the balance turns buttons off again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    controller.UpdateChipButtonsStatus(c.balance);
    EXPECT_EQ(Enabled(), c.enabled);
  }
}

TEST_F(ChipsButtonsControllerTest, EnablingTheWholeRowKeepsOnlyTheAffordableChips) {
  controller.SetAllChipButtonStatusTo(false);
  EXPECT_EQ(Enabled(), std::vector<int>{});
  controller.SetAllChipButtonStatusTo(true);
  EXPECT_EQ(Enabled(), (std::vector<int>{10, 50, 100, 500})) << "the stored balance is 600";

  // Enabled() needs image and button alike, so a full count shows that this call switches both,
  // even for chips far above 600.
  controller.ChangeChipInteractionStatusTo(true);
  EXPECT_EQ(Enabled().size(), std::size(kRow)) << "this one ignores the balance";
  controller.ChangeChipInteractionStatusTo(false);
  EXPECT_EQ(Enabled(), std::vector<int>{});
}

TEST_F(ChipsButtonsControllerTest, TheRowIsShownAndHiddenAndRemembersTheOpenStateAsked) {
  controller.SetObjectStatusTo(false);
  EXPECT_FALSE(row.ActiveSelf());
  controller.ToggleMenu(true);
  EXPECT_TRUE(controller.ChipsIsOpen);
  EXPECT_FALSE(row.ActiveSelf()) << "toggling only records the state";

  // Closing by this call also makes the hidden row active again, unlike ToggleMenu above, which
  // left it hidden.
  controller.ChangeAllChipButtonStatusTo(false);
  EXPECT_TRUE(row.ActiveSelf()) << "shown whatever the state asked";
  EXPECT_FALSE(controller.ChipsIsOpen);
}

}  // namespace
}  // namespace table::testing
