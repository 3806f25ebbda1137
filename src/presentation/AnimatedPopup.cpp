#include "presentation/AnimatedPopup.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "presentation/RestartClip.h"

namespace presentation {

void AnimatedPopup::Awake() {
  PopupAnim = GetGameObject().GetComponent<engine::Animation>();
  if (!HasClip()) {
    engine::Log().warn("popup \"{}\" has no clip \"{}\"; it opens and closes at once",
                       GetGameObject().Name(), kClipName);
  }
}

void AnimatedPopup::EnablePopUp() {
  NoteShownOrHidden();
  GetGameObject().SetActive(true);
}

void AnimatedPopup::DisablePopUp() {
  NoteShownOrHidden();
  GetGameObject().SetActive(false);
}

bool AnimatedPopup::IsOpen() const { return GetGameObject().ActiveSelf(); }

bool AnimatedPopup::HasClip() const {
  return PopupAnim != nullptr && PopupAnim->HasClip(kClipName);
}

void AnimatedPopup::ShowAnimated() {
  // A showing during a closing wins: the player asked for the popup last, so the hide the
  // closing scheduled must not take it away.
  NoteShownOrHidden();
  CancelInvoke(&AnimatedPopup::DisablePopUp);
  GetGameObject().SetActive(true);
  if (HasClip()) {
    RestartClip(*PopupAnim, kClipName, true);
  }
}

void AnimatedPopup::HideAnimated() {
  // Only the latest closing decides when the object goes, so a second closing runs the
  // whole clip back before the popup disappears.
  NoteShownOrHidden();
  CancelInvoke(&AnimatedPopup::DisablePopUp);
  double length = 0.0;
  if (HasClip()) {
    RestartClip(*PopupAnim, kClipName, false);
    length = PopupAnim->ClipLength(kClipName);
  }
  Invoke(&AnimatedPopup::DisablePopUp, length);
}

}  // namespace presentation
