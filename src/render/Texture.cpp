#include "render/Texture.h"

#include "engine/Log.h"

namespace render {
namespace {

// Whether every pixel of a 32-bit surface is fully opaque (other formats count as not).
bool IsOpaque(const SDL_Surface& surface) {
  if (surface.format->BytesPerPixel != 4) {
    return false;
  }
  const Uint32 mask = surface.format->Amask;
  if (mask == 0) {
    return true;  // no alpha channel at all
  }
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                      y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      if ((row[x] & mask) != mask) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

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
  // An opaque picture (the felt) is copied, not blended: on the software renderer that is
  // the difference between a memory copy and a per-pixel mix over the whole table.
  SDL_SetTextureBlendMode(texture.Get(),
                          IsOpaque(*surface) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  texture.width = surface->w;
  texture.height = surface->h;
  return texture;
}

}  // namespace render
