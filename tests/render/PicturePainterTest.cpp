/*
 * Checks the pictures that are painted in code from a name alone: cards, chips, avatars, banners,
 * frames and medals. Each test paints by name onto a canvas, then either compares all pixels to
 * tell pictures apart or counts pixels near a colour to see what they show. Sets of pixel lists
 * find repeats, since inserting an equal list fails. Unknown names are still painted, as a tile,
 * so whether a name is known has to be asked separately.
 */
#include "render/PicturePainter.h"

#include "RenderFixture.h"

#include <set>
#include <string>
#include <vector>

namespace render::testing {
namespace {

class PicturePainterTest : public RenderFixture {
 protected:
  // Every pixel of the picture, for telling pictures apart.
  static std::vector<std::uint32_t> Pixels(const PixelCanvas& canvas) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) {
        const Color c = canvas.PixelAt(x, y);
        // Alpha ends up in the lowest byte, which other tests read back. Red is widened to
        // unsigned first because a value of 128 or more shifted by 24 would not fit an int. The
        // canvas size is not part of the list.
        pixels.push_back((std::uint32_t{c.r} << 24) | (c.g << 16) | (c.b << 8) | c.a);
      }
    }
    return pixels;
  }

  // How many pixels are close to `ink`.
  static int CountNear(const PixelCanvas& canvas, Color ink) {
    int count = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) {
        const Color c = canvas.PixelAt(x, y);
        // The three channel differences are added up and must stay below 40, and the pixel must be
        // nearly opaque. For the ink (200, 16, 46) a pixel of (210, 26, 56) differs by 30 and
        // counts, while one off by 15 in each channel differs by 45 and does not.
        count +=
            std::abs(c.r - ink.r) + std::abs(c.g - ink.g) + std::abs(c.b - ink.b) < 40 && c.a > 200;
      }
    }
    return count;
  }
};

TEST_F(PicturePainterTest, All52FacesAndTheBackAreDistinctCardsInTheirSuitsColour) {
  PicturePainter painter(Fonts());
  std::set<std::vector<std::uint32_t>> seen;
  for (const std::string suit : {"Ispade", "Claver", "Diamond", "Heart"}) {
    const bool red = suit == "Diamond" || suit == "Heart";
    for (int rank = 1; rank <= 13; ++rank) {
      const std::string name = suit + std::to_string(rank);
      // This stops the test at an unknown name, which would otherwise be painted as a tile and
      // fail the later checks for misleading reasons.
      ASSERT_TRUE(PicturePainter::IsKnown(name)) << name;
      const PixelCanvas card = painter.Paint(name);
      EXPECT_EQ(card.Width(), PicturePainter::kCardWidth) << name;
      EXPECT_EQ(card.Height(), PicturePainter::kCardHeight) << name;
      EXPECT_GT(CountNear(card, Color::Hex(0xFFFFFF)), card.Width() * card.Height() / 3)
          << name << " has a white face";
      // The comparison works both ways: red suits need more than 100 pixels of this ink, and black
      // suits must not have more than that.
      EXPECT_EQ(CountNear(card, Color::Hex(0xC8102E)) > 100, red) << name << " ink colour";
      EXPECT_TRUE(seen.insert(Pixels(card)).second) << name << " looks like another card";
    }
  }
  // The back goes into the same set as the faces, so it must differ from all 52 of them.
  EXPECT_TRUE(seen.insert(Pixels(painter.Paint("CardBack"))).second);
  // Ranks run from 1 to 13, so the names just beyond either end must be refused.
  EXPECT_FALSE(PicturePainter::IsKnown("Heart14"));
  EXPECT_FALSE(PicturePainter::IsKnown("Heart0"));
}

TEST_F(PicturePainterTest, EveryDenominationHasItsOwnColourAndTheButtonMatchesTheChip) {
  PicturePainter painter(Fonts());
  const int values[] = {10, 50, 100, 500, 1000, 5000, 10000, 100000, 1000000};
  std::set<std::uint32_t> colours;
  for (const int value : values) {
    const Color colour = PicturePainter::ChipColor(value);
    // Alpha is left out of the packed value, so two chips that differ only in transparency would
    // count as a repeat.
    EXPECT_TRUE(colours.insert((colour.r << 16) | (colour.g << 8) | colour.b).second) << value;
    const PixelCanvas chip = painter.Paint("Chip" + std::to_string(value));
    EXPECT_GT(CountNear(chip, colour), 1500) << value << " is drawn in its colour";
    // The button must be the same picture as the chip, pixel for pixel, so a change to one has to
    // reach the other.
    EXPECT_EQ(Pixels(painter.Paint("ChipButton" + std::to_string(value))), Pixels(chip)) << value;
  }
}

TEST_F(PicturePainterTest, AvatarsDifferAndTheFixedPicturesAreAllPainted) {
  PicturePainter painter(Fonts());
  std::set<std::vector<std::uint32_t>> avatars;
  for (int index = 0; index < 12; ++index) {
    EXPECT_TRUE(avatars.insert(Pixels(painter.Paint("Avatar" + std::to_string(index)))).second)
        << "avatar " << index;
  }
  // These are only checked for being known and not empty. They are not compared with each other,
  // as some names share a picture on purpose.
  for (const char* name : {"Seat",
                           "Felt",
                           "AlertBanner",
                           "TimerRing",
                           "Glow",
                           "Arrow",
                           "ButtonFrame",
                           "PopupFrame",
                           "InputFrame",
                           "ToggleOn",
                           "ToggleOff",
                           "BustCross",
                           "PushMark",
                           "WinCoins",
                           "BetTimerBar",
                           "Logo",
                           "ProgressBg",
                           "ProgressImg",
                           "DefaultProfilePicture",
                           "Tick",
                           "TurnRing",
                           "ArrowPicture",
                           "GoldenStar",
                           "EmptyStar",
                           "MedalGold",
                           "MedalSilver",
                           "MedalBronze",
                           "MedalOther"}) {
    EXPECT_TRUE(PicturePainter::IsKnown(name)) << name;
    const PixelCanvas picture = painter.Paint(name);
    int opaque = 0;
    for (const std::uint32_t pixel : Pixels(picture)) {
      // The lowest byte is alpha, so each pixel that is not fully transparent adds one. More than
      // a twentieth is needed: a picture of 100 by 100 must have over 500 such pixels.
      opaque += (pixel & 0xFF) > 0;
    }
    EXPECT_GT(opaque, picture.Width() * picture.Height() / 20) << name << " is not empty";
  }
  EXPECT_FALSE(PicturePainter::IsKnown("Mystery"));
  // Painting never refuses a name, so a missing picture shows up as a tile 128 pixels wide.
  EXPECT_EQ(painter.Paint("Mystery").Width(), 128) << "unknown names get a tile";
  EXPECT_TRUE(PicturePainter::FillsRadially("TimerRing"));
  EXPECT_FALSE(PicturePainter::FillsRadially("ProgressBar"));
}

TEST_F(PicturePainterTest, EachOutcomeHasItsOwnBannerAndSceneAliasesShareAPicture) {
  PicturePainter painter(Fonts());
  std::set<std::vector<std::uint32_t>> banners;
  for (const char* name : {"Busted", "Push", "BlackJack", "FiveDragons", "youWin", "youLost"}) {
    EXPECT_TRUE(PicturePainter::IsKnown(name)) << name;
    EXPECT_TRUE(banners.insert(Pixels(painter.Paint(name))).second) << name << " repeats";
  }
  // Scenes use two names for one picture, and both names must give identical pixels.
  EXPECT_EQ(Pixels(painter.Paint("TurnRing")), Pixels(painter.Paint("TimerRing")));
  EXPECT_EQ(Pixels(painter.Paint("TurnGlow")), Pixels(painter.Paint("Glow")));
  EXPECT_EQ(Pixels(painter.Paint("ArrowPicture")), Pixels(painter.Paint("Arrow")));
}

TEST_F(PicturePainterTest, TheRatingStarsAndTheMedalsTellTheirStatesApart) {
  PicturePainter painter(Fonts());
  EXPECT_GT(CountNear(painter.Paint("GoldenStar"), Color::Hex(0xD4AF37)), 400)
      << "a given star is gold";
  // The count must be exactly zero, so not even a blended edge of the empty star may come within
  // the tolerance of this gold.
  EXPECT_EQ(CountNear(painter.Paint("EmptyStar"), Color::Hex(0xD4AF37)), 0)
      << "an empty star has no gold";
  std::set<std::vector<std::uint32_t>> medals;
  for (const char* name : {"MedalGold", "MedalSilver", "MedalBronze", "MedalOther"}) {
    EXPECT_TRUE(medals.insert(Pixels(painter.Paint(name))).second) << name << " repeats";
  }
  EXPECT_FALSE(PicturePainter::IsKnown("MedalTin"));
  EXPECT_TRUE(PicturePainter::FillsRadially("TurnRing"));
}

TEST_F(PicturePainterTest, TheRingSectorCoversOnlyItsAngles) {
  PixelCanvas canvas(100, 100);
  // The sector lies around (50, 50) between the radii 30 and 40, and its angles from 0 to 90 cover
  // the upper right quarter.
  canvas.FillRingSector({50, 50}, 40, 30, 0, 90, Color::Hex(0xFF0000));
  // The point is 24 to the right and 24 up, as y grows downwards. Its distance is about 33.9,
  // which is between 30 and 40. The next point has the same distance on the left, so only the
  // angle can exclude it.
  EXPECT_EQ(canvas.PixelAt(50 + 24, 50 - 24).a, 255) << "upper right: inside the quarter";
  EXPECT_EQ(canvas.PixelAt(50 - 24, 50 - 24).a, 0) << "upper left: outside it";
  EXPECT_EQ(canvas.PixelAt(50, 50).a, 0) << "the hole stays empty";
}

}  // namespace
}  // namespace render::testing
