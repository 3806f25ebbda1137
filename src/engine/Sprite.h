// A named picture with its size in world units. The game passes pictures around by shared
// reference; what the name looks like is the renderer's business (it draws cards, chips
// and avatars itself), so headless runs need no image data at all. A picture from outside
// the game (a download, a saved file) also carries the encoded image it was made from, so
// the window can show it and the game can save it.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct Sprite {
  std::string name;     // e.g. "Heart13", "CardBack", "Avatar3"
  float width = 1.0f;   // world units
  float height = 1.0f;  // world units
  // The PNG or JPEG bytes of a picture from outside; null for pictures painted by name.
  // Shared and never changed, so copies of the sprite cost nothing.
  std::shared_ptr<const std::string> encoded;
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name, float width = 1.0f, float height = 1.0f) {
  return std::make_shared<const Sprite>(Sprite{std::move(name), width, height, nullptr});
}
// The same picture at another size (a place on the screen decides how large it shows).
inline SpriteRef WithSize(const SpriteRef& picture, float width, float height) {
  if (picture == nullptr) {
    return nullptr;
  }
  return std::make_shared<const Sprite>(Sprite{picture->name, width, height, picture->encoded});
}

}  // namespace engine
