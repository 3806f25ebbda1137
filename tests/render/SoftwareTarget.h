// A software renderer drawing into a surface in memory in the pixel format a window on an
// X display has, with pictures filtered linearly when scaled, so drawing tests see the
// blits the game's window does.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace render::testing {

class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height)
      : hint_(SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear")),
        surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888),
                 &SDL_FreeSurface),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get()), &SDL_DestroyRenderer) {
    EXPECT_NE(renderer_, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  }

  SDL_Renderer* Renderer() const { return renderer_.get(); }

  // Every pixel drawn so far, row by row.
  std::vector<std::uint32_t> Pixels() const {
    SDL_RenderFlush(renderer_.get());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface_->w) * surface_->h);
    for (int y = 0; y < surface_->h; ++y) {
      std::memcpy(&pixels[static_cast<std::size_t>(y) * surface_->w],
                  static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch,
                  static_cast<std::size_t>(surface_->w) * 4);
    }
    return pixels;
  }

 private:
  SDL_bool hint_;  // set before the renderer, whose textures take it when they are made
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_;
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer_;
};

// How many pixels two pictures of the same size differ in.
inline std::size_t DifferingPixels(const std::vector<std::uint32_t>& a,
                                   const std::vector<std::uint32_t>& b) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    count += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF) ? 1 : 0;
  }
  return count + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

}  // namespace render::testing
