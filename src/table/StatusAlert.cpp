/*
 * Hides the alert at its start, then shows it with its sound and clip once the delay has passed.
 */
#include "table/StatusAlert.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MissingPiece.h"
#include "presentation/AudioController.h"

namespace table {

void StatusAlert::Start() {
  GetGameObject().SetActive(false);
  // Scheduled on an object that was just hidden, so the delay has to run while it is inactive.
  Invoke(&StatusAlert::ShowAlert, AnimationStartDelay);
}

void StatusAlert::ShowAlert() {
  if (presentation::AudioController* audio =
          engine::Present(presentation::AudioController::Reference(), "AudioController")) {
    audio->CreateSound(AlertSound, 1.0f, false);
  }
  GetGameObject().SetActive(true);
  auto* anim = GetGameObject().GetComponent<engine::Animation>();
  // Without the clip the alert still appears, just unanimated.
  if (anim != nullptr && anim->HasClip(kShowClip)) {
    anim->Play(kShowClip);
  }
}

void StatusAlert::SelfDestroy() { GetEngine().Destroy(GetGameObject()); }

}  // namespace table
