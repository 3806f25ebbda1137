/*
 * Passes two separate facts on to the buttons that still exist: whether the row is open, and which
 * chips the coins cover. ChipsIsOpen holds the first and changes through SetRowOpen; the second is
 * worked out afresh from the given balance.
 */
#include "table/ChipsButtonsController.h"

#include "core/GameData.h"
#include "engine/GameObject.h"

namespace table {

void ChipsButtonsController::Start() {
  SetRowOpen(ChipsIsOpen);
  UpdateChipButtonsStatus(core::GameData::PlayerBalence);
}

template <class Action>
void ChipsButtonsController::ForEachButton(Action action) const {
  for (const engine::Weak<ChipButton>& handle : ChipButtons) {
    if (ChipButton* chipButton = handle.Get()) {
      action(*chipButton);
    }
  }
}

void ChipsButtonsController::UpdateChipButtonsStatus(int CoinCount) {
  ForEachButton(
      [CoinCount](ChipButton& chipButton) { chipButton.UpdateChipButtonStatus(CoinCount); });
}

void ChipsButtonsController::ChangeChipInteractionStatusTo(bool status) {
  ForEachButton([status](ChipButton& chipButton) { chipButton.SetObjectInteraction(status); });
}

void ChipsButtonsController::SetAllChipButtonStatusTo(bool status) {
  // Switching on first enables every button, too dear ones included, and the pass below then
  // narrows them to the balance. Switching off must skip that pass, which would enable the
  // affordable ones again.
  ChangeChipInteractionStatusTo(status);
  if (status) {
    UpdateChipButtonsStatus(core::GameData::PlayerBalence);
  }
}

void ChipsButtonsController::ChangeAllChipButtonStatusTo(bool status) {
  // The row is shown even when `status` is false; only its being open follows `status`.
  SetObjectStatusTo(true);
  SetRowOpen(status);
}

void ChipsButtonsController::ToggleMenu(bool status) { SetRowOpen(status); }

void ChipsButtonsController::SetRowOpen(bool open) {
  ChipsIsOpen = open;
  ForEachButton([open](ChipButton& chipButton) { chipButton.ShowRowOpen(open); });
}

void ChipsButtonsController::SetObjectStatusTo(bool status) { GetGameObject().SetActive(status); }

}  // namespace table
