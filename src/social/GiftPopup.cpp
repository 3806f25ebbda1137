#include "social/GiftPopup.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "presentation/GameAlert.h"
#include "social/GIftSelection.h"
#include "social/GiftRules.h"
#include "social/LocalSeat.h"
#include "social/PlayerGift.h"
#include "table/PlayerManager.h"

namespace social {

void GiftPopup::Start() { SetPopupStatusTo(false); }

void GiftPopup::SetPopupStatusTo(bool status) {
  GetGameObject().SetAsLastSibling();
  GetGameObject().SetActive(status);
  DeselectAll();
}

void GiftPopup::DeselectAll() {
  for (const auto& handle : PlayerGifts) {
    if (PlayerGift* gift = handle.Get(); gift != nullptr) {
      gift->Selected = false;
    }
  }
  if (GIftSelection* highlight = Selection.Get(); highlight != nullptr) {
    highlight->SetSelectionStatusTo(false);
  }
  if (engine::Button* send = SendButton.Get(); send != nullptr) {
    send->SetInteractable(false);
  }
}

void GiftPopup::OnSelected(int GiftIndex) {
  if (GiftIndex < 0 || GiftIndex >= static_cast<int>(PlayerGifts.size())) {
    return;
  }
  PlayerGift* gift = PlayerGifts[static_cast<std::size_t>(GiftIndex)].Get();
  if (gift == nullptr) {
    return;
  }
  SelectedIndex = GiftIndex;
  const engine::Vector3 place = gift->GetTransform().LocalPosition();
  if (gift->Selected) {
    DeselectAll();
    if (GIftSelection* highlight = Selection.Get(); highlight != nullptr) {
      highlight->SetSelectionPosition(place.x, place.y);
    }
    return;
  }
  DeselectAll();
  if (GIftSelection* highlight = Selection.Get(); highlight != nullptr) {
    highlight->SetSelectionPosition(place.x, place.y);
    highlight->SetSelectionStatusTo(true);
  }
  gift->Selected = true;
  if (engine::Button* send = SendButton.Get(); send != nullptr) {
    send->SetInteractable(true);
  }
}

// The gift is paid and shown when the table relays it back (the host at a shared table),
// so that no phone shows, and no sender pays for, a gift the host refused. Its price is set
// aside until then: coins staked meanwhile could not pay it when the host's answer comes.
void GiftPopup::SendGift() {
  if (!GiftChosen()) {
    return;  // the send button is off until a gift is chosen
  }
  table::PlayerManager* manager = table::PlayerManager::Reference();
  if (LocalParticipant() != nullptr && manager != nullptr && manager->HoldAmount(kGiftPrice)) {
    GiftSent.Notify(*this, ReciverId, SelectedIndex);
  } else {
    ShowAlert("You don't have enough balence");
  }
  SetPopupStatusTo(false);
}

bool GiftPopup::GiftChosen() const {
  if (SelectedIndex < 0 || SelectedIndex >= static_cast<int>(PlayerGifts.size())) {
    return false;
  }
  const PlayerGift* gift = PlayerGifts[static_cast<std::size_t>(SelectedIndex)].Get();
  return gift != nullptr && gift->Selected;
}

void GiftPopup::ShowAlert(const char* text) {
  if (presentation::GameAlert* alert = Alert.Get(); alert != nullptr) {
    alert->ShowAlert(text);
  }
}

}  // namespace social
