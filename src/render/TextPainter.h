// Turns lines of text with bold runs into textures, kept while they are drawn: a text
// that stays the same costs one upload. The cache is emptied when it grows past a bound,
// so changing numbers (balances, timers) cannot pile up textures. Owned by the drawer.
#pragma once

#include "engine/Text.h"
#include "render/Color.h"
#include "render/Texture.h"

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace render {

class FontBook;

class TextPainter {
 public:
  TextPainter(SDL_Renderer* renderer, FontBook& fonts) : renderer_(renderer), fonts_(fonts) {}

  // The runs side by side on one line, at `size` pixels; an empty texture for no text.
  const Texture& Line(const std::vector<engine::Text::Run>& runs, int size, Color color);
  // Width and height in pixels the same line would have.
  SDL_Point Measure(const std::vector<engine::Text::Run>& runs, int size);
  // Changes whenever the cache is emptied (its textures are then gone).
  std::size_t Generation() const { return generation_; }

 private:
  static constexpr std::size_t kMaxCached = 512;

  SDL_Renderer* renderer_;
  FontBook& fonts_;
  std::unordered_map<std::string, Texture> lines_;
  std::size_t generation_ = 0;
};

}  // namespace render
