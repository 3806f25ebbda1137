/*
 * Makes resized copies of sprites; a null picture stays null in both functions.
 */
#include "social/SizedPicture.h"

namespace social {

engine::SpriteRef SizedPicture(const engine::SpriteRef& picture, float width, float height) {
  if (!picture) {
    return nullptr;
  }
  // Works on a copy, because other holders of the same sprite must keep seeing it at its own size.
  engine::Sprite sized = *picture;
  sized.width = width;
  sized.height = height;
  return std::make_shared<const engine::Sprite>(std::move(sized));
}

engine::SpriteRef SizedLike(const engine::SpriteRef& picture, const engine::SpriteRef& place) {
  return place ? SizedPicture(picture, place->width, place->height) : picture;
}

}  // namespace social
