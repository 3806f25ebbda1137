// Checks the screenshots of a round played in the window: both show a drawn table (not
// blank), and card faces (near-white pixels) fill the player's and the dealer's hand
// areas after the deal but not before it. Usage: deal_screenshot_check BEFORE.png AFTER.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <set>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Shares of the picture's width and height: where the table puts the two hands.
struct Area {
  const char* name;
  double left, top, right, bottom;
};
constexpr Area kHands[] = {{"player's hand", 0.42, 0.66, 0.55, 0.79},
                           {"dealer's hand", 0.42, 0.13, 0.55, 0.27}};
// At least this share of card white after the deal; the hand's value label stands on a frame
// over the middle of its cards and covers part of them.
constexpr double kDealtShare = 0.15;
constexpr double kEmptyShare = 0.03;  // at most this share before it

SurfacePtr LoadRgba(const char* file) {
  SurfacePtr loaded(IMG_Load(file), &SDL_FreeSurface);
  if (!loaded) {
    std::fprintf(stderr, "cannot read %s: %s\n", file, IMG_GetError());
    return SurfacePtr(nullptr, &SDL_FreeSurface);
  }
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                    &SDL_FreeSurface);
}

const Uint8* Pixel(const SDL_Surface& picture, int x, int y) {
  return static_cast<const Uint8*>(picture.pixels) + std::ptrdiff_t{y} * picture.pitch +
         std::ptrdiff_t{x} * 4;
}

bool ShowsSomething(const SDL_Surface& picture, const char* file) {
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

double CardWhiteShare(const SDL_Surface& picture, const Area& area) {
  const int left = static_cast<int>(area.left * picture.w);
  const int right = static_cast<int>(area.right * picture.w);
  const int top = static_cast<int>(area.top * picture.h);
  const int bottom = static_cast<int>(area.bottom * picture.h);
  int white = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const Uint8* p = Pixel(picture, x, y);
      white += p[0] >= 245 && p[1] >= 245 && p[2] >= 245 ? 1 : 0;
    }
  }
  return static_cast<double>(white) / ((right - left) * (bottom - top));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s BEFORE.png AFTER.png\n", argv[0]);
    return 2;
  }
  SurfacePtr before = LoadRgba(argv[1]);
  SurfacePtr after = LoadRgba(argv[2]);
  if (!before || !after) {
    return 1;
  }
  bool good = ShowsSomething(*before, argv[1]) && ShowsSomething(*after, argv[2]);
  for (const Area& hand : kHands) {
    const double empty = CardWhiteShare(*before, hand);
    const double dealt = CardWhiteShare(*after, hand);
    std::printf("%s: %.3f card white before the deal, %.3f after\n", hand.name, empty, dealt);
    if (empty > kEmptyShare || dealt < kDealtShare) {
      std::fprintf(stderr, "the %s is not drawn as dealt (want at most %.2f before, %.2f after)\n",
                   hand.name, kEmptyShare, kDealtShare);
      good = false;
    }
  }
  return good ? 0 : 1;
}
