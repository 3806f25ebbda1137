// Turns text with bold runs into textures, kept while they are drawn: a text that stays the
// same costs one upload. A text of several lines (at its line breaks, or wrapped at a
// width) is drawn as one block, its lines flush left. The cache is emptied when it grows past a
// bound, so changing numbers (balances, timers) cannot pile up textures. Owned by the drawer.
#pragma once

#include "engine/Text.h"
#include "render/Color.h"
#include "render/Texture.h"

#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace render {

class FontBook;

class TextPainter {
 public:
  TextPainter(SDL_Renderer* renderer, FontBook& fonts) : renderer_(renderer), fonts_(fonts) {}

  using Runs = std::vector<engine::Text::Run>;

  // The runs at `size` pixels, wrapped at `wrapWidth` pixels when it is above 0; an empty
  // texture for no text.
  const Texture& Line(const Runs& runs, int size, Color color, int wrapWidth = 0);
  // Width and height in pixels the same text would have.
  SDL_Point Measure(const Runs& runs, int size, int wrapWidth = 0);
  // The runs cut into lines at each line break and, with a width, before a word that would
  // pass it; a word wider than the width alone is cut between two characters.
  std::vector<Runs> Lay(const Runs& runs, int size, int wrapWidth);
  // Changes whenever the cache is emptied (its textures are then gone).
  std::size_t Generation() const { return generation_; }

 private:
  static constexpr std::size_t kMaxCached = 512;

  SDL_Point MeasureLine(const Runs& runs, int size);
  // Whether the runs make one line as they stand, which spares laying them out.
  bool OneLine(const Runs& runs, int size, int wrapWidth);
  // Adds one word (with its trailing spaces) to the lines, wrapping before it when needed.
  void AddWord(std::vector<Runs>& lines, int& lineWidth, std::string_view word, bool bold, int size,
               int wrapWidth);

  SDL_Renderer* renderer_;
  FontBook& fonts_;
  std::unordered_map<std::string, Texture> lines_;
  std::unordered_map<std::string, SDL_Point> extents_;  // of texts of several lines
  std::size_t generation_ = 0;
};

}  // namespace render
