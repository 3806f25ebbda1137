/*
 * Runs one clip in alternating directions: SlidedStatus picks the direction and flips on each
 * toggle, even when there is no clip to play.
 */
#include "presentation/SlideMenu.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "presentation/RestartClip.h"

namespace presentation {

void SlideMenu::Awake() {
  Anim = GetGameObject().GetComponent<engine::Animation>();
  if (Anim == nullptr || !Anim->HasClip(kClipName)) {
    engine::Log().warn("menu \"{}\" has no clip \"{}\" to slide with", GetGameObject().Name(),
                       kClipName);
  }
}

void SlideMenu::ToggleMenu() {
  // Has to be noted before Start runs, or HideAtStart would undo this showing.
  NoteShownOrHidden();
  GetGameObject().SetActive(true);
  const bool slideOut = !SlidedStatus;
  SlidedStatus = slideOut;
  if (Anim != nullptr && Anim->HasClip(kClipName)) {
    RestartClip(*Anim, kClipName, slideOut);
  }
}

void SlideMenu::SetObjectStatusTo(bool status) {
  NoteShownOrHidden();
  GetGameObject().SetActive(status);
}

}  // namespace presentation
