#include "presentation/BasicPopup.h"

#include "engine/GameObject.h"

namespace presentation {

void BasicPopup::SetObjectStatusTo(bool status) {
  popupStatus = status;
  GetGameObject().SetAsLastSibling();
  if (status) {
    EnablePopUp();
  } else {
    DisablePopUp();
  }
}

void BasicPopup::EnablePopUp() {
  NoteShownOrHidden();
  engine::GameObject& popup = GetGameObject();
  popup.SetAsLastSibling();
  popup.SetActive(true);
}

void BasicPopup::DisablePopUp() {
  NoteShownOrHidden();
  GetGameObject().SetActive(false);
}

bool BasicPopup::IsOpen() const { return GetGameObject().ActiveSelf(); }

}  // namespace presentation
