/*
 * Shows and hides the insurance question; the request flag is set before activation, so an Awake
 * run by the first showing does not hide it again.
 */
#include "table/Popup.h"

#include "engine/GameObject.h"

namespace table {

void Popup::Awake() {
  if (!statusRequested_) {
    GetGameObject().SetActive(false);
  }
}

void Popup::SetObjectStatusTo(bool status) {
  statusRequested_ = true;
  engine::GameObject& popup = GetGameObject();
  popup.SetAsLastSibling();
  popup.SetActive(status);
}

void Popup::OnButtonClicked(core::PopupButtonType /*type*/) { SetObjectStatusTo(false); }

}  // namespace table
