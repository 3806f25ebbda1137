#include "render/PictureBook.h"

#include "RenderFixture.h"
#include "engine/PictureSprite.h"
#include "support/LogCapture.h"
#include "support/TestPictures.h"

#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace render::testing {
namespace {

class PictureBookTest : public RenderFixture {
 protected:
  // A real PNG image of one colour, encoded by SDL_image into memory.
  static std::string SolidPng(int width, int height, Color color) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    SDL_FillRect(surface.get(), nullptr,
                 SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255));
    std::array<char, 4096> buffer{};
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(IMG_SavePNG_RW(surface.get(), stream, 0), 0) << IMG_GetError();
    const auto size = static_cast<std::size_t>(SDL_RWtell(stream));
    SDL_RWclose(stream);
    return std::string(buffer.data(), size);
  }

  // The colour the texture shows when it covers the whole target.
  Color Shown(const Texture& texture) {
    SDL_SetRenderDrawColor(Renderer(), 0, 0, 0, 255);
    SDL_RenderClear(Renderer());
    SDL_RenderCopy(Renderer(), texture.Get(), nullptr, nullptr);
    std::uint32_t pixel = 0;
    const SDL_Rect middle{32, 32, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(Renderer(), &middle, SDL_PIXELFORMAT_RGBA32, &pixel, 4), 0);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&pixel);
    return Color{bytes[0], bytes[1], bytes[2], bytes[3]};
  }
};

constexpr Color kOrange{230, 120, 20, 255};
constexpr Color kBlue{20, 60, 200, 255};

TEST_F(PictureBookTest, ADownloadedPictureIsDrawnFromItsOwnBytes) {
  PictureBook book(Renderer(), Fonts());
  const engine::SpriteRef sprite =
      engine::MakePictureSprite("https://pics.test/me.png", SolidPng(5, 3, kOrange));
  ASSERT_NE(sprite, nullptr);
  // Decoded on a thread of its own: nothing is drawn from it until the decoder is done.
  const Texture& texture = book.Picture(*sprite);
  book.FinishDecoding();
  ASSERT_NE(texture.Get(), nullptr);
  EXPECT_EQ(&book.Picture(*sprite), &texture);
  EXPECT_EQ(texture.width, 5);
  EXPECT_EQ(texture.height, 3);
  EXPECT_EQ(Shown(texture), kOrange);
}

TEST_F(PictureBookTest, PicturesAreKeptByTheirBytesNotByTheirName) {
  PictureBook book(Renderer(), Fonts());
  const std::string address = "https://pics.test/me.png";
  const engine::SpriteRef before = engine::MakePictureSprite(address, SolidPng(5, 3, kOrange));
  const engine::SpriteRef after = engine::MakePictureSprite(address, SolidPng(2, 7, kBlue));
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  const Texture& first = book.Picture(*before);
  const Texture& second = book.Picture(*after);
  book.FinishDecoding();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(second.width, 2);
  EXPECT_EQ(Shown(second), kBlue);
  // A copy of a sprite shares its bytes, and so its texture.
  const engine::Sprite copy = *before;  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(&book.Picture(copy), &first);
  EXPECT_EQ(book.CachedCount(), 2U);
  // A sprite named like a painted picture but without bytes is still painted.
  EXPECT_EQ(book.Picture(*engine::MakeSprite("CardBack")).width, PicturePainter::kCardWidth);
}

TEST_F(PictureBookTest, APictureThatDoesNotDecodeIsALabelledTileReportedOnce) {
  platform::testing::LogCapture log;
  PictureBook book(Renderer(), Fonts());
  // A PNG header with no image after it: taken for a picture, refused by the decoder.
  const engine::SpriteRef damaged =
      engine::MakePictureSprite("https://pics.test/cut.png", testing_pictures::PngBytes(40, 40));
  ASSERT_NE(damaged, nullptr);
  const Texture& tile = book.Picture(*damaged);
  book.FinishDecoding();
  ASSERT_NE(tile.Get(), nullptr);
  EXPECT_EQ(tile.width, 128);
  EXPECT_EQ(tile.height, 128);
  EXPECT_EQ(&book.Picture(*damaged), &tile);
  EXPECT_TRUE(log.Has(spdlog::level::warn, "https://pics.test/cut.png", "cannot be decoded"))
      << log.Text();
  EXPECT_EQ(log.CountFrom(spdlog::level::warn), 1U) << log.Text();
}

TEST_F(PictureBookTest, ADecodedPictureWakesTheMainLoopAndIsTakenUpWithoutWaiting) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  PictureBook book(Renderer(), Fonts());
  SDL_FlushEvent(SDL_USEREVENT);
  const engine::SpriteRef sprite =
      engine::MakePictureSprite("https://pics.test/me.png", SolidPng(4, 4, kBlue));
  ASSERT_NE(sprite, nullptr);
  const Texture& texture = book.Picture(*sprite);
  SDL_Event wake{};
  ASSERT_EQ(SDL_WaitEventTimeout(&wake, 10000), 1) << "the decoder never woke the loop";
  EXPECT_EQ(wake.type, SDL_USEREVENT);
  // The answer is ready by then; the next draw takes it up as it asks for the picture.
  while (texture.Get() == nullptr) {
    book.Picture(*sprite);
  }
  EXPECT_EQ(Shown(texture), kBlue);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(PictureBookTest, IdleTimePaintsEveryTablePictureOnceAndOpaquePicturesAreCopied) {
  PictureBook book(Renderer(), Fonts());
  book.Picture("Heart1");  // already needed: painting ahead passes over it
  int painted = 0;
  while (book.PaintAhead()) {
    ++painted;
  }
  const std::size_t tablePictures = PicturePainter::TablePictures().size();
  EXPECT_EQ(painted + 1, static_cast<int>(tablePictures));
  EXPECT_EQ(book.CachedCount(), tablePictures);
  EXPECT_FALSE(book.PaintAhead());

  SDL_BlendMode felt = SDL_BLENDMODE_INVALID;
  SDL_BlendMode card = SDL_BLENDMODE_INVALID;
  SDL_GetTextureBlendMode(book.Picture("Felt").Get(), &felt);
  SDL_GetTextureBlendMode(book.Picture("Heart1").Get(), &card);
  EXPECT_EQ(felt, SDL_BLENDMODE_NONE) << "the felt has no transparent pixel";
  EXPECT_EQ(card, SDL_BLENDMODE_BLEND) << "a card's corners are transparent";
}

}  // namespace
}  // namespace render::testing
