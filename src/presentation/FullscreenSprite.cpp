#include "presentation/FullscreenSprite.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"

namespace presentation {

void FullscreenSprite::Awake() {
  const engine::SpriteRenderer* renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
  const engine::Sprite* sprite = renderer != nullptr ? renderer->GetSprite().get() : nullptr;
  if (sprite == nullptr || !(sprite->width > 0.0f) || !(sprite->height > 0.0f)) {
    engine::Log().warn("\"{}\" has no sized picture to fit to the screen", GetGameObject().Name());
    return;
  }
  const engine::Screen& camera = GetEngine().GetScreen();
  const float viewHeight = camera.CameraHeight();
  const float viewWidth = viewHeight * camera.Aspect();
  const bool landscape = viewWidth >= viewHeight;
  const float factor = landscape ? viewWidth / sprite->width : viewHeight / sprite->height;
  engine::Transform& transform = GetTransform();
  const engine::Vector3 scale = transform.LocalScale();
  transform.SetLocalScale({scale.x * factor, scale.y * factor, 0.0f});
  transform.SetPosition({});
}

}  // namespace presentation
