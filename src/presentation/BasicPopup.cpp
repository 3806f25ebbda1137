#include "presentation/BasicPopup.h"

#include "engine/GameObject.h"

namespace presentation {

void BasicPopup::Start() {
  if (!statusSet_) {
    DisablePopUp();
  }
}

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
  statusSet_ = true;
  engine::GameObject& popup = GetGameObject();
  popup.SetAsLastSibling();
  popup.SetActive(true);
}

void BasicPopup::DisablePopUp() {
  statusSet_ = true;
  GetGameObject().SetActive(false);
}

bool BasicPopup::IsOpen() const { return GetGameObject().ActiveSelf(); }

}  // namespace presentation
