#include "render/Texture.h"

#include "engine/Log.h"

namespace render {

Texture MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  Texture texture;
  if (surface == nullptr) {
    return texture;
  }
  texture.handle.reset(SDL_CreateTextureFromSurface(renderer, surface));
  if (!texture.handle) {
    engine::Log().error("cannot upload a {}x{} picture: {}", surface->w, surface->h,
                        SDL_GetError());
    return texture;
  }
  SDL_SetTextureBlendMode(texture.Get(), SDL_BLENDMODE_BLEND);
  texture.width = surface->w;
  texture.height = surface->h;
  return texture;
}

}  // namespace render
