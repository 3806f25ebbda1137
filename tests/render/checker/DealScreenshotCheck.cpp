// Checks the screenshots of a round played in the window: both show a drawn table (not
// blank), and card faces (near-white pixels) fill the player's and the dealer's hand
// areas after the deal but not before it. Usage: deal_screenshot_check BEFORE.png AFTER.png
#include "render/checker/ScreenshotPixels.h"

#include <cstdio>

namespace {

using checker::Area;

// Shares of the picture's width and height: where the table puts the two hands.
constexpr Area kHands[] = {{"player's hand", 0.42, 0.66, 0.55, 0.79},
                           {"dealer's hand", 0.42, 0.13, 0.55, 0.27}};
// At least this share of card white after the deal; the hand's value label stands on a frame
// over the middle of its cards and covers part of them.
constexpr double kDealtShare = 0.15;
constexpr double kEmptyShare = 0.03;  // at most this share before it

double CardWhiteShare(const SDL_Surface& picture, const Area& area) {
  return checker::Share(picture, area, checker::CardWhite);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s BEFORE.png AFTER.png\n", argv[0]);
    return 2;
  }
  checker::SurfacePtr before = checker::LoadRgba(argv[1]);
  checker::SurfacePtr after = checker::LoadRgba(argv[2]);
  if (!before || !after) {
    return 1;
  }
  bool good = checker::ShowsSomething(*before, argv[1]) && checker::ShowsSomething(*after, argv[2]);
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
