/*
 * Works out the drawn size afresh on each call; a mirrored object (negative scale) still measures
 * positive, and no sprite measures 0.
 */
#include "engine/SpriteRenderer.h"

#include "engine/GameObject.h"

#include <cmath>

namespace engine {

float SpriteRenderer::WorldWidth() const {
  return sprite_ ? sprite_->width * std::fabs(GetTransform().LossyScale().x) : 0.0f;
}

float SpriteRenderer::WorldHeight() const {
  return sprite_ ? sprite_->height * std::fabs(GetTransform().LossyScale().y) : 0.0f;
}

}  // namespace engine
