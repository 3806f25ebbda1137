// What the screenshot checkers read in a PNG of the window: the picture as RGBA, whether it
// shows a drawn table at all, and the share of an area's pixels of a kind (card white, a
// bet badge's gold). Areas are shares of the picture's width and height, so a check holds
// at any window size the table keeps its shape in.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <set>

namespace checker {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Area {
  const char* name;
  double left, top, right, bottom;
};

inline SurfacePtr LoadRgba(const char* file) {
  SurfacePtr loaded(IMG_Load(file), &SDL_FreeSurface);
  if (!loaded) {
    std::fprintf(stderr, "cannot read %s: %s\n", file, IMG_GetError());
    return SurfacePtr(nullptr, &SDL_FreeSurface);
  }
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                    &SDL_FreeSurface);
}

inline const Uint8* Pixel(const SDL_Surface& picture, int x, int y) {
  return static_cast<const Uint8*>(picture.pixels) + y * picture.pitch + x * 4;
}

inline bool ShowsSomething(const SDL_Surface& picture, const char* file) {
  std::set<Uint32> colours;
  for (int y = 0; y < picture.h; y += 4) {
    for (int x = 0; x < picture.w; x += 4) {
      const Uint8* p = Pixel(picture, x, y);
      colours.insert((Uint32{p[0]} << 16) | (Uint32{p[1]} << 8) | p[2]);
    }
  }
  if (colours.size() < 64) {
    std::fprintf(stderr, "%s looks blank: %zu colours\n", file, colours.size());
    return false;
  }
  return true;
}

// The share of the area's pixels for which `kind(red, green, blue)` holds.
template <class Kind>
double Share(const SDL_Surface& picture, const Area& area, Kind kind) {
  const int left = static_cast<int>(area.left * picture.w);
  const int right = static_cast<int>(area.right * picture.w);
  const int top = static_cast<int>(area.top * picture.h);
  const int bottom = static_cast<int>(area.bottom * picture.h);
  int found = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const Uint8* p = Pixel(picture, x, y);
      found += kind(p[0], p[1], p[2]) ? 1 : 0;
    }
  }
  return static_cast<double>(found) / ((right - left) * (bottom - top));
}

// A card's face: near white.
inline bool CardWhite(Uint8 red, Uint8 green, Uint8 blue) {
  return red >= 245 && green >= 245 && blue >= 245;
}

}  // namespace checker
