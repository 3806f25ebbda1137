#include "lobby/PlayClip.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"

namespace lobby {

void PlayClip(engine::GameObject& object, const engine::AudioClipRef& clip) {
  if (!clip) {
    return;
  }
  auto* source = object.GetComponent<engine::AudioSource>();
  if (source == nullptr) {
    source = &object.AddComponent<engine::AudioSource>();
  }
  source->Stop();  // a press during the last sound starts it afresh
  source->SetClip(clip);
  source->SetVolume(1.0f);
  source->SetLoop(false);
  source->Play();
}

}  // namespace lobby
