#include "social/GiftPopup.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "presentation/GameAlert.h"
#include "social/GIftSelection.h"
#include "social/GiftPayment.h"
#include "social/GiftRules.h"
#include "social/LocalSeat.h"
#include "social/PlayerGift.h"
#include "social/PlayerPanels.h"
#include "table/CardPlayer.h"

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

void GiftPopup::SendGift() {
  if (!GiftChosen()) {
    return;  // the send button is off until a gift is chosen
  }
  table::CardPlayer* player = LocalParticipant();
  if (player != nullptr && PayAmount(*player, kGiftPrice)) {
    GiftSent.Notify(*this, ReciverId, SelectedIndex);
    if (PlayerPanels* panels = Panels.Get(); panels != nullptr) {
      panels->ReciveGift(player->SeatID, ReciverId, SelectedIndex);
    }
    ShowAlert("Coins reduced");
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
