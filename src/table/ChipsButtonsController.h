// The row of chip buttons with which the local player bets: it enables exactly the chips the
// balance covers, turns the whole row on or off, and shows or hides it. One per table scene,
// on the row's object; the buttons are its children. It never places chips itself.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"
#include "table/ChipButton.h"

#include <vector>

namespace table {

class ChipsButtonsController : public engine::Component {
 public:
  std::vector<engine::Weak<ChipButton>> ChipButtons;
  bool ChipsIsOpen = false;  // betting is open: chip presses are taken only then

  void Start() override;  // follows the stored balance

  void UpdateChipButtonsStatus(int CoinCount);  // each enabled exactly when CoinCount covers it
  void ChangeChipInteractionStatusTo(bool status);
  // Enabling keeps only the chips the stored balance covers.
  void SetAllChipButtonStatusTo(bool status);
  void ChangeAllChipButtonStatusTo(bool status);  // shows the row
  void ToggleMenu(bool status);
  // Sets ChipsIsOpen and shows every button as off while the row is closed.
  void SetRowOpen(bool open);
  void SetObjectStatusTo(bool status);

 private:
  template <class Action>
  void ForEachButton(Action action) const;  // skips buttons destroyed since they were listed
};

}  // namespace table
