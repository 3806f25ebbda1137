// An on-screen picture. The fill amount (0 to 1) draws only that share of it, as progress
// bars and the turn timer ring do.
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"

#include <utility>

namespace engine {

class Image : public Component {
 public:
  const SpriteRef& GetSprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]; NaN is logged and refused

 private:
  SpriteRef sprite_;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
