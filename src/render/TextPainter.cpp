#include "render/TextPainter.h"

#include "render/FontBook.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

namespace render {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::string CacheKey(const std::vector<engine::Text::Run>& runs, int size, Color color) {
  std::string key = std::to_string(size) + ':' + std::to_string(color.r) + ',' +
                    std::to_string(color.g) + ',' + std::to_string(color.b) + ',' +
                    std::to_string(color.a);
  for (const engine::Text::Run& run : runs) {
    key += run.bold ? "\x01" : "\x02";
    key += run.text;
  }
  return key;
}

}  // namespace

SDL_Point TextPainter::Measure(const std::vector<engine::Text::Run>& runs, int size) {
  SDL_Point extent{0, 0};
  for (const engine::Text::Run& run : runs) {
    const auto [width, height] = fonts_.Measure(run.text, size, run.bold);
    extent.x += width;
    extent.y = std::max(extent.y, height);
  }
  return extent;
}

const Texture& TextPainter::Line(const std::vector<engine::Text::Run>& runs, int size,
                                 Color color) {
  const std::string key = CacheKey(runs, size, color);
  if (auto found = lines_.find(key); found != lines_.end()) {
    return found->second;
  }
  if (lines_.size() >= kMaxCached) {
    lines_.clear();
    ++generation_;
  }
  const SDL_Point extent = Measure(runs, size);
  Texture& texture = lines_[key];
  if (extent.x <= 0 || extent.y <= 0) {
    return texture;
  }
  SurfacePtr line(SDL_CreateRGBSurfaceWithFormat(0, extent.x, extent.y, 32, SDL_PIXELFORMAT_RGBA32),
                  &SDL_FreeSurface);
  if (!line) {
    return texture;
  }
  SDL_FillRect(line.get(), nullptr, SDL_MapRGBA(line->format, color.r, color.g, color.b, 0));
  int x = 0;
  for (const engine::Text::Run& run : runs) {
    TTF_Font* font = fonts_.Font(size, run.bold);
    if (font == nullptr) {
      continue;
    }
    SurfacePtr piece(
        TTF_RenderUTF8_Blended(font, run.text.c_str(), {color.r, color.g, color.b, color.a}),
        &SDL_FreeSurface);
    if (piece) {
      // Copied, not blended: the line starts transparent and runs never overlap.
      SDL_SetSurfaceBlendMode(piece.get(), SDL_BLENDMODE_NONE);
      SDL_Rect where{x, 0, piece->w, piece->h};
      SDL_BlitSurface(piece.get(), nullptr, line.get(), &where);
      x += piece->w;
    }
  }
  texture = MakeTexture(renderer_, line.get());
  return texture;
}

}  // namespace render
