/*
 * Passes a press on a chip to the player manager as that chip's type, and decides when the button
 * can be pressed. Affordability and the open row are kept as separate flags that ApplyInteraction
 * combines, so they may change in either order.
 */
#include "table/ChipButton.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "table/PlayerManager.h"

namespace table {

void ChipButton::Awake() {
  button = GetGameObject().GetComponent<engine::Button>();
  IMG = GetGameObject().GetComponent<engine::Image>();
  if (button == nullptr || IMG == nullptr) {
    engine::Log().warn("chip button \"{}\" lacks its button or its image", GetGameObject().Name());
  }
}

void ChipButton::OnEnable() {
  // The stored handle stops a repeated enable from registering twice, which would report one press
  // two times.
  if (button != nullptr && !listener_) {
    listener_ = button->AddListener([this] { OnClick(); });
  }
}

void ChipButton::OnDisable() {
  if (button != nullptr && listener_) {
    button->RemoveListener(*listener_);
  }
  listener_.reset();
}

void ChipButton::OnClick() {
  PlayerManager* manager = PlayerManager::Reference();
  if (manager == nullptr) {
    engine::Log().warn("chip button \"{}\" pressed with no player controller in the scene",
                       GetGameObject().Name());
    return;
  }
  manager->GetClickedChipType(MyChipType, true);
}

void ChipButton::UpdateChipButtonStatus(int CoinCount) {
  // The enum's number serves as the chip's price: a type numbered 100 is enabled at a count of 100
  // and disabled at 99.
  SetObjectInteraction(CoinCount >= static_cast<int>(MyChipType));
}

void ChipButton::SetObjectInteraction(bool status) {
  RaycastTarget = status;
  ApplyInteraction();
}

void ChipButton::ShowRowOpen(bool open) {
  // RaycastTarget stays untouched, so reopening the row restores the last affordability result.
  rowOpen_ = open;
  ApplyInteraction();
}

void ChipButton::ApplyInteraction() {
  if (button != nullptr) {
    button->SetInteractable(RaycastTarget && rowOpen_);
  }
}

void ChipButton::SetObjectStatusTo(bool status) { GetGameObject().SetActive(status); }

}  // namespace table
