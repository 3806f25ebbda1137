// Copies of pictures scaled once to the size they are drawn at, for the software renderer:
// there a scaled draw filters every pixel again each frame, and a scaled draw cut by a clip
// rectangle samples differently from an uncut one, so redrawing only part of the window
// would leave seams. A copy at the drawn size is plain pixels, the same whether cut or not.
// Owned by the scene drawer; never outlives the renderer or the pictures it scaled.
#pragma once

#include "render/Texture.h"

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <unordered_map>

namespace render {

class ScaledPictures {
 public:
  explicit ScaledPictures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The picture scaled to width x height pixels (made on first use; null if the renderer
  // cannot), with the picture's blend mode. Marks it as used in this frame.
  SDL_Texture* At(SDL_Texture* picture, int width, int height);
  // Marks a copy as used in this frame if there is one, without making it.
  void Keep(SDL_Texture* picture, int width, int height);
  // Drops the copies not used since the last call: sizes a picture has left behind.
  void DropUnused();
  // Drops every copy: the pictures they were made from may be gone.
  void Clear() { copies_.clear(); }
  std::size_t Count() const { return copies_.size(); }

 private:
  struct Key {
    SDL_Texture* picture;
    int width;
    int height;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<const void*>()(key.picture) ^ (std::size_t(key.width) << 1) ^
             (std::size_t(key.height) << 17);
    }
  };
  struct Copy {
    Texture texture;
    bool used = true;
  };

  Texture Scale(SDL_Texture* picture, int width, int height);

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Copy, KeyHash> copies_;
};

}  // namespace render
