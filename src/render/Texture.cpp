#include "render/Texture.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstddef>
#include <memory>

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
    const auto* row = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      if ((row[x] & mask) != mask) {
        return false;
      }
    }
  }
  return true;
}

// The pixel format of the window the software renderer draws into, when its textures can
// have it; SDL_PIXELFORMAT_UNKNOWN for other renderers.
Uint32 SoftwareWindowFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  if (window == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 ||
      (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
    return SDL_PIXELFORMAT_UNKNOWN;
  }
  const Uint32 format = SDL_GetWindowPixelFormat(window);
  const Uint32* begin = info.texture_formats;
  const Uint32* end = begin + info.num_texture_formats;
  return std::find(begin, end, format) != end ? format : Uint32{SDL_PIXELFORMAT_UNKNOWN};
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

Texture MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  Texture texture;
  if (surface == nullptr) {
    return texture;
  }
  const bool opaque = IsOpaque(*surface);
  // An opaque picture in the window's own format is drawn by the software renderer as a
  // memory copy; in any other format every pixel is converted on every draw.
  SurfacePtr converted(nullptr, &SDL_FreeSurface);
  if (const Uint32 format = SoftwareWindowFormat(renderer);
      opaque && format != SDL_PIXELFORMAT_UNKNOWN && format != surface->format->format) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, format, 0));
  }
  texture.handle.reset(
      SDL_CreateTextureFromSurface(renderer, converted ? converted.get() : surface));
  if (!texture.handle) {
    engine::Log().error("cannot upload a {}x{} picture: {}", surface->w, surface->h,
                        SDL_GetError());
    return texture;
  }
  // An opaque picture (the felt) is copied, not blended: on the software renderer that is
  // the difference between a memory copy and a per-pixel mix over the whole table.
  SDL_SetTextureBlendMode(texture.Get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  texture.width = surface->w;
  texture.height = surface->h;
  return texture;
}

}  // namespace render
