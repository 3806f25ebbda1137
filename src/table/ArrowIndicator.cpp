/*
 * Shows, moves and hides an arrow together with its looping animation. SetObjectStatusTo does both
 * halves of the switch, and SpawnArrow goes through it before placing the arrow.
 */
#include "table/ArrowIndicator.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"

namespace table {

void ArrowIndicator::Awake() {
  // A handle that is already set is kept; the children are searched only when it is empty.
  if (!Anim) {
    Anim = GetGameObject().GetComponentInChildren<engine::Animation>(true);
  }
}

void ArrowIndicator::Start() { SetObjectStatusTo(false); }

void ArrowIndicator::SetObjectStatusTo(bool status) {
  if (engine::Animation* anim = Anim.Get()) {
    if (status) {
      anim->Play(kClip);
    } else {
      anim->Stop();
    }
  }
  GetGameObject().SetActive(status);
}

void ArrowIndicator::SpawnArrow(engine::Vector3 CurrentPlayerPosition) {
  SetObjectStatusTo(true);
  SetPosition(CurrentPlayerPosition);
}

void ArrowIndicator::SetPosition(engine::Vector3 position) { GetTransform().SetPosition(position); }

}  // namespace table
