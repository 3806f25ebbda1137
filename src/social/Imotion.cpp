/*
 * Plays an emotion by timer or by clip, then destroys its object. Starting it picks the way by
 * whether frames exist, so frames and pace must be filled in before that.
 */
#include "social/Imotion.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace social {

void Imotion::PlayAnimation() {
  GetGameObject().SetAsLastSibling();
  if (!AnimSprites.empty()) {
    InvokeRepeating(&Imotion::FrameByFrame, kFirstFrameDelay, Rate);
    return;
  }
  if (engine::Animation* clip = Anim.Get(); clip != nullptr) {
    clip->Play(kClipName);
  }
  GetEngine().Destroy(GetGameObject(), kClipSeconds);
}

void Imotion::FrameByFrame() {
  // Brings a stray index back to 0; the list itself must not be empty, which PlayAnimation has
  // checked.
  if (FrameIndex < 0 || FrameIndex >= static_cast<int>(AnimSprites.size())) {
    FrameIndex = 0;
  }
  if (engine::SpriteRenderer* renderer = SPRender.Get(); renderer != nullptr) {
    renderer->SetSprite(AnimSprites[static_cast<std::size_t>(FrameIndex)]);
  }
  ++FrameIndex;
  // Three frames at 0.2 s show at 0.5, 0.7 and 0.9 s, and the third call ends here.
  if (FrameIndex == static_cast<int>(AnimSprites.size())) {
    FrameIndex = 0;
    CancelInvoke(&Imotion::FrameByFrame);
    GetEngine().Destroy(GetGameObject());
  }
}

engine::SpriteRef Imotion::GetSprite() const {
  if (const engine::SpriteRenderer* renderer = SPRender.Get(); renderer != nullptr) {
    return renderer->GetSprite();
  }
  return AnimSprites.empty() ? nullptr : AnimSprites.front();
}

}  // namespace social
