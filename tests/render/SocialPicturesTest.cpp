/*
 * Paints the emotion, gift and panel pictures by name and checks that they are known, visibly
 * filled and distinct. Pictures are compared by their raw bytes, gathered in sets, so equal
 * pictures collapse into one entry. Names just outside the valid forms must be refused.
 */
#include "render/SocialPictures.h"

#include "RenderFixture.h"
#include "render/PicturePainter.h"

#include <set>
#include <string>
#include <vector>

namespace render::testing {
namespace {

// The picture's bytes, for telling pictures apart.
std::string Bytes(const PixelCanvas& canvas) {
  // The length is passed along because pixel data can hold zero bytes, which would end a C string
  // early.
  const SDL_Surface* surface = canvas.Surface();
  return {static_cast<const char*>(surface->pixels),
          static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h)};
}

// How many pixels are more opaque than `alpha`.
int Covered(const PixelCanvas& canvas, int alpha = 128) {
  int count = 0;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // The comparison adds 0 or 1 and is strict: with an alpha of 0, a pixel counts unless it is
      // fully transparent.
      count += canvas.PixelAt(x, y).a > alpha;
    }
  }
  return count;
}

std::string EmotionName(int page, int emotion, int frame) {
  return "Emotion" + std::to_string(page) + "_" + std::to_string(emotion) + "_" +
         std::to_string(frame);
}

class SocialPicturesTest : public RenderFixture {};

TEST_F(SocialPicturesTest, EveryEmotionMovesOverItsFramesAndLooksLikeNoOther) {
  PicturePainter painter(Fonts());
  std::set<std::string> firstFrames;
  for (int page = 1; page <= SocialPictures::kPages; ++page) {
    for (int emotion = 0; emotion < SocialPictures::kEmotionsPerPage; ++emotion) {
      std::set<std::string> frames;
      for (int frame = 0; frame < SocialPictures::kFrames; ++frame) {
        const std::string name = EmotionName(page, emotion, frame);
        ASSERT_TRUE(PicturePainter::IsKnown(name)) << name;
        const PixelCanvas picture = painter.Paint(name);
        EXPECT_GT(Covered(picture), picture.Width() * picture.Height() / 5)
            << name << " fills its square";
        frames.insert(Bytes(picture));
        if (frame == 0) {
          // insert reports false when equal bytes are already in the set, so a match with an
          // earlier emotion's first frame, on whatever page, fails here.
          EXPECT_TRUE(firstFrames.insert(Bytes(picture)).second) << name << " looks like another";
        }
      }
      // Frames may repeat: out of 8 frames, 4 different pictures would be enough.
      EXPECT_GE(frames.size(), SocialPictures::kFrames / 2U)
          << EmotionName(page, emotion, 0) << " hardly moves";
    }
  }
}

TEST_F(SocialPicturesTest, GiftsAndFramesAreDrawnAndOtherNamesAreNotTheirs) {
  PicturePainter painter(Fonts());
  std::set<std::string> gifts;
  for (int gift = 0; gift < SocialPictures::kGifts; ++gift) {
    const std::string name = "Gift" + std::to_string(gift);
    ASSERT_TRUE(PicturePainter::IsKnown(name)) << name;
    EXPECT_TRUE(gifts.insert(Bytes(painter.Paint(name))).second) << name;
  }
  for (const char* name : {"InfoPanel", "BetBadge", "EmotionSlot", "GiftHighlight", "ChatNotice"}) {
    EXPECT_TRUE(PicturePainter::IsKnown(name)) << name;
    EXPECT_GT(Covered(painter.Paint(name), 0), 0) << name;
  }
  // Numbers out of range, missing parts and a trailing letter. The numbers are literals: should
  // kGifts grow past 5, the loop above would require Gift5 while this one refuses it.
  for (const char* name : {"Gift5", "Gift", "Gift-1", "Emotion0_0_0", "Emotion4_0_0",
                           "Emotion1_4_0", "Emotion1_0_8", "Emotion1_0", "Emotion1_0_0x"}) {
    EXPECT_FALSE(PicturePainter::IsKnown(name)) << name;
  }
}

}  // namespace
}  // namespace render::testing
