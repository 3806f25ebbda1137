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

void SlideMenu::Start() {
  if (!statusSet_) {
    SetObjectStatusTo(false);
  }
}

void SlideMenu::ToggleMenu() {
  statusSet_ = true;
  GetGameObject().SetActive(true);
  const bool slideOut = !SlidedStatus;
  SlidedStatus = slideOut;
  if (Anim != nullptr && Anim->HasClip(kClipName)) {
    RestartClip(*Anim, kClipName, slideOut);
  }
}

void SlideMenu::SetObjectStatusTo(bool status) {
  statusSet_ = true;
  GetGameObject().SetActive(status);
}

}  // namespace presentation
