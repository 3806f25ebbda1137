// Checks the screenshots of a shared round in the practice room as the player sees it: once
// everybody has bet, each bot's seat shows its bet on a gold badge and no cards yet; once
// the deal is done, the bots' seats and the player's own show their cards (near-white card
// faces). Usage: shared_table_screenshot_check BETS.png DEALT.png
#include "render/checker/ScreenshotPixels.h"

#include <cstdio>

namespace {

using checker::Area;

// Shares of the picture's width and height (the table at its own shape): where the seats
// put their bet badges, beside each seat's panel, and their cards, above it. Seat 0's cards
// lie under its outcome banner when it holds blackjack, so its badge alone is checked.
constexpr Area kBotBadges[] = {{"seat 0's bet", 0.13, 0.65, 0.20, 0.67},
                               {"seat 1's bet", 0.31, 0.75, 0.38, 0.77},
                               {"seat 3's bet", 0.67, 0.75, 0.74, 0.77}};
constexpr Area kHands[] = {{"seat 1's cards", 0.26, 0.645, 0.35, 0.745},
                           {"the player's cards", 0.45, 0.695, 0.52, 0.795},
                           {"seat 3's cards", 0.63, 0.645, 0.70, 0.745}};
constexpr double kBadgeShare = 0.5;   // at least this share of gold where a bet shows
constexpr double kDealtShare = 0.15;  // card white, as the single-player check asks
constexpr double kEmptyShare = 0.03;

// The bet badge's gold, from its light top to its dark foot.
bool BadgeGold(Uint8 red, Uint8 green, Uint8 blue) {
  return red >= 180 && green >= 120 && green <= 215 && blue <= 110 && red - blue >= 100;
}

bool Within(const char* what, double share, double least, double most) {
  if (share < least || share > most) {
    std::fprintf(stderr, "%s: %.3f, wanted %.2f to %.2f\n", what, share, least, most);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s BETS.png DEALT.png\n", argv[0]);
    return 2;
  }
  checker::SurfacePtr bets = checker::LoadRgba(argv[1]);
  checker::SurfacePtr dealt = checker::LoadRgba(argv[2]);
  if (!bets || !dealt) {
    return 1;
  }
  bool good = checker::ShowsSomething(*bets, argv[1]) && checker::ShowsSomething(*dealt, argv[2]);
  for (const Area& badge : kBotBadges) {
    const double gold = checker::Share(*bets, badge, BadgeGold);
    std::printf("%s: %.3f gold\n", badge.name, gold);
    good = Within(badge.name, gold, kBadgeShare, 1.0) && good;
  }
  for (const Area& hand : kHands) {
    const double before = checker::Share(*bets, hand, checker::CardWhite);
    const double after = checker::Share(*dealt, hand, checker::CardWhite);
    std::printf("%s: %.3f card white before the deal, %.3f after\n", hand.name, before, after);
    good = Within(hand.name, before, 0.0, kEmptyShare) && good;
    good = Within(hand.name, after, kDealtShare, 1.0) && good;
  }
  return good ? 0 : 1;
}
