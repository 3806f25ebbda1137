// The textures of the game's pictures, painted on first use by sprite name and kept for
// the life of the renderer they were made for. An unknown name is logged once and drawn
// as a labelled tile. Owned by the scene drawer; never outlives its renderer.
#pragma once

#include "render/PicturePainter.h"
#include "render/Texture.h"

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace render {

class FontBook;

class PictureBook {
 public:
  PictureBook(SDL_Renderer* renderer, FontBook& fonts) : renderer_(renderer), painter_(fonts) {}

  const Texture& Picture(const std::string& spriteName);
  std::size_t CachedCount() const { return textures_.size(); }

 private:
  SDL_Renderer* renderer_;
  PicturePainter painter_;
  std::unordered_map<std::string, Texture> textures_;
};

}  // namespace render
