#include "render/ScaledPictures.h"

#include "SoftwareTarget.h"
#include "render/FontBook.h"
#include "render/PictureBook.h"

#include <gtest/gtest.h>

#include <string>

namespace render::testing {
namespace {

class ScaledPicturesTest : public ::testing::Test {
 protected:
  ScaledPicturesTest() {
    std::string error;
    fonts_ = FontBook::Open(FontBook::SystemFontFolders(), error);
    EXPECT_NE(fonts_, nullptr) << error;
  }

  // A background of many colours, so a blend that went wrong shows.
  static void DrawBackground(SDL_Renderer* renderer) {
    for (int y = 0; y < 240; y += 8) {
      for (int x = 0; x < 240; x += 8) {
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(x), static_cast<Uint8>(y),
                               static_cast<Uint8>(x + y), 255);
        const SDL_Rect cell{x, y, 8, 8};
        SDL_RenderFillRect(renderer, &cell);
      }
    }
  }

  std::unique_ptr<FontBook> fonts_;
};

TEST_F(ScaledPicturesTest, ACopyDrawnUnscaledShowsExactlyWhatTheScaledPictureShows) {
  // A card (blended, with rounded corners) and the felt (opaque), each at a size the table
  // draws it at, shaded as a control that is off and not.
  const struct {
    const char* picture;
    SDL_Rect at;
    Uint8 shade;
  } cases[] = {
      {"Heart13", {31, 17, 57, 81}, 255},
      {"CardBack", {100, 40, 103, 147}, 120},
      {"Chip100", {5, 150, 45, 45}, 255},
      {"Felt", {0, 0, 233, 140}, 255},
  };
  for (const auto& c : cases) {
    SoftwareTarget direct(240, 240);
    SoftwareTarget viaCopy(240, 240);
    PictureBook directBook(direct.Renderer(), *fonts_);
    PictureBook copyBook(viaCopy.Renderer(), *fonts_);
    ScaledPictures scaled(viaCopy.Renderer());

    DrawBackground(direct.Renderer());
    SDL_Texture* picture = directBook.Picture(c.picture).Get();
    SDL_SetTextureColorMod(picture, c.shade, c.shade, c.shade);
    SDL_RenderCopy(direct.Renderer(), picture, nullptr, &c.at);

    DrawBackground(viaCopy.Renderer());
    SDL_Texture* copy = scaled.At(copyBook.Picture(c.picture).Get(), c.at.w, c.at.h);
    ASSERT_NE(copy, nullptr) << c.picture;
    SDL_SetTextureColorMod(copy, c.shade, c.shade, c.shade);
    SDL_RenderCopy(viaCopy.Renderer(), copy, nullptr, &c.at);

    EXPECT_EQ(DifferingPixels(direct.Pixels(), viaCopy.Pixels()), 0u) << c.picture;
  }
}

TEST_F(ScaledPicturesTest, EachSizeIsMadeOnceAndDroppedWhenAFrameNoLongerUsesIt) {
  SoftwareTarget target(64, 64);
  PictureBook book(target.Renderer(), *fonts_);
  ScaledPictures scaled(target.Renderer());
  SDL_Texture* card = book.Picture("Heart13").Get();
  SDL_SetTextureColorMod(card, 120, 130, 140);

  SDL_Texture* small = scaled.At(card, 57, 81);
  EXPECT_EQ(scaled.At(card, 57, 81), small);
  SDL_Texture* large = scaled.At(card, 70, 100);
  EXPECT_NE(large, small);
  EXPECT_EQ(scaled.Count(), 2u);
  // The picture itself is left as it was drawn with.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(card, &blend);
  EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
  Uint8 red = 0, green = 0, blue = 0;
  SDL_GetTextureColorMod(card, &red, &green, &blue);
  EXPECT_EQ(red, 120);
  EXPECT_EQ(green, 130);
  EXPECT_EQ(blue, 140);
  SDL_GetTextureBlendMode(small, &blend);
  EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);

  scaled.DropUnused();  // both were used in this frame
  EXPECT_EQ(scaled.Count(), 2u);
  scaled.Keep(card, 57, 81);
  scaled.Keep(card, 10, 10);  // never made: nothing to keep
  scaled.DropUnused();
  EXPECT_EQ(scaled.Count(), 1u);
  EXPECT_EQ(scaled.At(card, 57, 81), small);
  scaled.Clear();
  EXPECT_EQ(scaled.Count(), 0u);
}

}  // namespace
}  // namespace render::testing
