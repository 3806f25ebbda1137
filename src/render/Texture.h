// An SDL texture with its size in pixels, freed with its owner.
#pragma once

#include <SDL.h>

#include <memory>

namespace render {

struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

struct Texture {
  std::unique_ptr<SDL_Texture, TextureDeleter> handle;
  int width = 0;   // pixels
  int height = 0;  // pixels

  SDL_Texture* Get() const { return handle.get(); }
};

// Uploads a surface; an empty texture (nullptr handle) when the renderer refuses it.
Texture MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace render
