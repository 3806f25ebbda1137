// A picture shown in a place of its own size: a screen element takes its size from its
// picture, so a player's photo or an emotion's frame put on a panel is re-sized to the place
// it fills, keeping its name and, for a picture from outside, its image bytes.
#pragma once

#include "engine/Sprite.h"

namespace social {

engine::SpriteRef SizedPicture(const engine::SpriteRef& picture, float width, float height);
// Sized like the picture the place shows now; `picture` as it is when the place has none.
engine::SpriteRef SizedLike(const engine::SpriteRef& picture, const engine::SpriteRef& place);

}  // namespace social
