/*
 * Measures text made of plain and bold runs and renders it into textures. Measure and Line both
 * ask OneLine first and use Lay, which places words through AddWord, when the text needs several
 * lines; sharing this path keeps the measured size equal to the drawn one. Extents of broken text
 * and finished textures are kept in two caches keyed by CacheKey, and a full cache is emptied as a
 * whole.
 */
#include "render/TextPainter.h"

#include "render/FontBook.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace render {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Runs = TextPainter::Runs;

// Holds what affects the result. The separators keep neighbouring numbers apart, and the byte
// before a run records its weight, so "ab" in plain differs from "a" in plain followed by "b" in
// bold.
std::string CacheKey(const Runs& runs, int size, Color color, int wrapWidth) {
  std::string key = std::to_string(size) + ':' + std::to_string(wrapWidth) + ':' +
                    std::to_string(color.r) + ',' + std::to_string(color.g) + ',' +
                    std::to_string(color.b) + ',' + std::to_string(color.a);
  for (const engine::Text::Run& run : runs) {
    key += run.bold ? "\x01" : "\x02";
    key += run.text;
  }
  return key;
}

// Adds text to the line, joined to its last run when that has the same weight.
void Append(Runs& line, std::string_view text, bool bold) {
  if (text.empty()) {
    return;
  }
  if (!line.empty() && line.back().bold == bold) {
    line.back().text += text;
  } else {
    line.push_back({std::string(text), bold});
  }
}

// In UTF-8 the bytes after a character's first have the form 10xxxxxx. For the bytes C3 A9 of one
// letter, C3 gives false and A9 true.
bool ContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::string_view WithoutTrailingSpaces(std::string_view text) {
  // For text of spaces alone the search returns npos, and adding 1 wraps to 0, which gives an
  // empty view.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace

SDL_Point TextPainter::MeasureLine(const Runs& runs, int size) {
  if (runs.empty()) {
    return {0, fonts_.Measure("", size, false).second};  // an empty line keeps its height
  }
  SDL_Point extent{0, 0};
  for (const engine::Text::Run& run : runs) {
    const auto [width, height] = fonts_.Measure(run.text, size, run.bold);
    extent.x += width;
    extent.y = std::max(extent.y, height);
  }
  return extent;
}

bool TextPainter::OneLine(const Runs& runs, int size, int wrapWidth) {
  const bool breaks = std::ranges::any_of(
      runs, [](const auto& run) { return run.text.find('\n') != std::string::npos; });
  // A wrap width of zero or less means no wrapping, so only line breaks in the text can split it.
  return !breaks && (wrapWidth <= 0 || MeasureLine(runs, size).x <= wrapWidth);
}

// A text of several lines is laid out once and its extent kept, as layout asks every frame.
SDL_Point TextPainter::Measure(const Runs& runs, int size, int wrapWidth) {
  if (OneLine(runs, size, wrapWidth)) {
    return MeasureLine(runs, size);
  }
  // The colour is left at its default because it does not change the extent.
  const std::string key = CacheKey(runs, size, {}, wrapWidth);
  if (auto found = extents_.find(key); found != extents_.end()) {
    return found->second;
  }
  if (extents_.size() >= kMaxCached) {
    extents_.clear();
  }
  SDL_Point extent{0, 0};
  for (const Runs& line : Lay(runs, size, wrapWidth)) {
    const SDL_Point part = MeasureLine(line, size);
    extent.x = std::max(extent.x, part.x);
    extent.y += part.y;
  }
  extents_.emplace(key, extent);
  return extent;
}

std::vector<Runs> TextPainter::Lay(const Runs& runs, int size, int wrapWidth) {
  // Starts with one empty line so that lines.back() is valid from the first word. Text ending in a
  // line break yields a final empty line.
  std::vector<Runs> lines(1);
  int lineWidth = 0;
  // The end of a run also ends a word, so a word that changes weight in the middle can be broken
  // there.
  for (const engine::Text::Run& run : runs) {
    std::string_view rest = run.text;
    while (!rest.empty()) {
      if (rest.front() == '\n') {
        lines.emplace_back();
        lineWidth = 0;
        rest.remove_prefix(1);
        continue;
      }
      // A word runs to the next space or line break and takes the spaces after it.
      std::size_t end = std::min(rest.find_first_of(" \n"), rest.size());
      // In "ab  cd" the first search stops at 2 and this one at 4, so the word is "ab" with both
      // spaces. At the end of the text npos is cut back to the size.
      end = std::min(rest.find_first_not_of(' ', end), rest.size());
      AddWord(lines, lineWidth, rest.substr(0, end), run.bold, size, wrapWidth);
      rest.remove_prefix(end);
    }
  }
  return lines;
}

void TextPainter::AddWord(std::vector<Runs>& lines, int& lineWidth, std::string_view word,
                          bool bold, int size, int wrapWidth) {
  // Spaces at the end of a word may hang over the edge, so they do not count when testing whether
  // it fits.
  const auto shownWidth = [&](std::string_view text) {
    return fonts_.Measure(WithoutTrailingSpaces(text), size, bold).first;
  };
  // At width 100, a line of 70 and a word of 40 start a new line. Testing lineWidth avoids an
  // empty line before a word that is already first.
  if (wrapWidth > 0 && lineWidth > 0 && lineWidth + shownWidth(word) > wrapWidth) {
    lines.emplace_back();
    lineWidth = 0;
  }
  // The line is empty here, since a word this wide has just been moved to a new one. Each round
  // removes at least one character, so the loop ends.
  while (wrapWidth > 0 && shownWidth(word) > wrapWidth) {
    // The longest start of the word that fits, one character at least.
    std::size_t fits = 0;
    for (std::size_t end = 1; end < word.size(); ++end) {
      // Stops the cut from falling inside a character of several bytes.
      if (ContinuationByte(word[end])) {
        continue;
      }
      if (fits > 0 && fonts_.Measure(word.substr(0, end), size, bold).first > wrapWidth) {
        break;
      }
      fits = end;
    }
    if (fits == 0) {
      break;  // a single character wider than the line stays whole
    }
    Append(lines.back(), word.substr(0, fits), bold);
    lines.emplace_back();
    word.remove_prefix(fits);
  }
  Append(lines.back(), word, bold);
  // Counts the trailing spaces too, because the next word begins after them.
  lineWidth += fonts_.Measure(word, size, bold).first;
}

const Texture& TextPainter::Line(const Runs& runs, int size, Color color, int wrapWidth) {
  const std::string key = CacheKey(runs, size, color, wrapWidth);
  if (auto found = lines_.find(key); found != lines_.end()) {
    return found->second;
  }
  if (lines_.size() >= kMaxCached) {
    // Destroys the textures behind references returned earlier; the raised generation_ marks that
    // they are gone.
    lines_.clear();
    ++generation_;
  }
  const std::vector<Runs> lines =
      OneLine(runs, size, wrapWidth) ? std::vector<Runs>{runs} : Lay(runs, size, wrapWidth);
  SDL_Point extent{0, 0};
  for (const Runs& line : lines) {
    const SDL_Point part = MeasureLine(line, size);
    extent.x = std::max(extent.x, part.x);
    extent.y += part.y;
  }
  // The entry is made before drawing, so empty text or a failed surface leaves an empty texture in
  // the cache, and later calls return it without trying again.
  Texture& texture = lines_[key];
  if (extent.x <= 0 || extent.y <= 0) {
    return texture;
  }
  SurfacePtr block(
      SDL_CreateRGBSurfaceWithFormat(0, extent.x, extent.y, 32, SDL_PIXELFORMAT_RGBA32),
      &SDL_FreeSurface);
  if (!block) {
    return texture;
  }
  // The clear pixels carry the text's colour rather than black, so smoothing at the edges does not
  // darken the letters.
  SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, color.r, color.g, color.b, 0));
  int y = 0;
  for (const Runs& line : lines) {
    int x = 0;
    for (const engine::Text::Run& run : line) {
      TTF_Font* font = fonts_.Font(size, run.bold);
      if (font == nullptr) {
        continue;
      }
      SurfacePtr piece(
          TTF_RenderUTF8_Blended(font, run.text.c_str(), {color.r, color.g, color.b, color.a}),
          &SDL_FreeSurface);
      if (piece) {
        // Copied, not blended: the block starts transparent and runs never overlap.
        SDL_SetSurfaceBlendMode(piece.get(), SDL_BLENDMODE_NONE);
        SDL_Rect where{x, y, piece->w, piece->h};
        SDL_BlitSurface(piece.get(), nullptr, block.get(), &where);
        x += piece->w;
      }
    }
    // Advances by the same measure that was summed for the block's height, so the lines fill it
    // exactly.
    y += MeasureLine(line, size).y;
  }
  texture = MakeTexture(renderer_, block.get());
  return texture;
}

}  // namespace render
