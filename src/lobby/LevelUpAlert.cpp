/*
 * Shows the popup, plays its sound and clip, and hides it again by a timer. Both showing and
 * hiding go through SetObjectStatusTo, which also notes the change for the base class.
 */
#include "lobby/LevelUpAlert.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "lobby/PlayClip.h"

namespace lobby {

void LevelUpAlert::Awake() { Anim = GetGameObject().GetComponent<engine::Animation>(); }

void LevelUpAlert::StartAnimation() {
  GetGameObject().SetAsLastSibling();
  SetObjectStatusTo(true);
  PlayClip(GetGameObject(), LevelUpSOund);
  if (Anim != nullptr && Anim->HasClip(kClipName)) {
    Anim->Play(kClipName);
  }
  // A second level-up while shown keeps the popup its own full 4 s.
  CancelInvoke(&LevelUpAlert::DisablePopup);
  Invoke(&LevelUpAlert::DisablePopup, kShowSeconds);
}

// May also be called before the time is up; the cancel then drops the pending call, which could
// otherwise close a later showing early.
void LevelUpAlert::DisablePopup() {
  CancelInvoke(&LevelUpAlert::DisablePopup);
  SetObjectStatusTo(false);
}

void LevelUpAlert::SetObjectStatusTo(bool status) {
  NoteShownOrHidden();
  GetGameObject().SetActive(status);
}

}  // namespace lobby
