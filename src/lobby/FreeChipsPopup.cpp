/*
 * Runs the free-chips popup: sharing up to a stored limit, inviting friends, and opening or
 * closing with a sound. Sharing and inviting are delegated to callbacks that may be unset.
 */
#include "lobby/FreeChipsPopup.h"

#include "core/PreferenceKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "lobby/PlayClip.h"
#include "presentation/GameAlert.h"

namespace lobby {

void FreeChipsPopup::HideAtStart() {
  DisablePopUp();
  GetGameObject().SetAsLastSibling();
}

void FreeChipsPopup::FaceBookShare() {
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  // The count lives in the preferences, so the limit applies across popup instances; at the limit
  // the method returns before sharing or counting.
  const int shares = preferences.GetInt(core::PreferenceKeys::kShareCount);
  if (shares >= kShareLimit) {
    if (presentation::GameAlert* alert = FreeAlert.Get(); alert != nullptr) {
      alert->ShowAlert("Share limit Reached!");
    }
    return;
  }
  if (ShareApplink) {
    ShareApplink();
  }
  preferences.SetInt(core::PreferenceKeys::kShareCount, shares + 1);
}

// Unlike sharing, invitations are neither counted nor limited here.
void FreeChipsPopup::InviteNonAppUserFriends() {
  if (AppRequestForNonUsers) {
    AppRequestForNonUsers();
  }
}

void FreeChipsPopup::SetObjectStatusTo(bool status) {
  // The sound plays from the popup's own object, so it needs the object active.
  if (status) {
    ShowAnimated();
    PlayClip(GetGameObject(), PopupClip);
  } else {
    PlayClip(GetGameObject(), PopupClip);
    HideAnimated();
  }
}

// Reorders first, so an opening popup is already in front when its animation starts.
void FreeChipsPopup::SetObjectStatusIs(bool status) {
  GetGameObject().SetAsLastSibling();
  SetObjectStatusTo(status);
}

}  // namespace lobby
