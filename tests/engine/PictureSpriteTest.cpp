/*
 * Feeds generated PNG and JPEG bytes, damaged ones and plain text to ReadImageSize and
 * MakePictureSprite. The first must answer the pixel size or nullopt, the second a sprite or null.
 * A sprite must keep its source as its name and its own copy of the encoded bytes, and a picture
 * with too long a side gets none.
 */
#include "engine/PictureSprite.h"

#include "support/LogCapture.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

using testing_pictures::JpegBytes;
using testing_pictures::PngBytes;

struct SizeCase {
  const char* name;
  std::string bytes;
  std::optional<PixelSize> expected;
};

TEST(PictureSpriteTest, ReadsTheSizeOfPngAndJpegAndRefusesTheRest) {
  // A PNG stores its width in bytes 16 to 19 and its height in bytes 20 to 23, so a cut at 20
  // leaves the width readable and loses the height.
  const SizeCase cases[] = {
      {"png", PngBytes(128, 64), PixelSize{128, 64}},
      {"jpeg after a skipped segment", JpegBytes(300, 200), PixelSize{300, 200}},
      {"png of zero width", PngBytes(0, 64), std::nullopt},
      {"png cut short", PngBytes(128, 64).substr(0, 20), std::nullopt},
      {"jpeg cut before its frame", JpegBytes(300, 200).substr(0, 10), std::nullopt},
      {"an error page", "<html>Not Found</html>", std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const SizeCase& row : cases) {
    EXPECT_EQ(ReadImageSize(row.bytes), row.expected) << row.name;
  }
}

TEST(PictureSpriteTest, ASpriteIsTheWholeImageNamedAfterItsSourceAndKeepsItsBytes) {
  std::string received = PngBytes(128, 256);
  const SpriteRef sprite = MakePictureSprite("https://pics.test/me.png", received);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name, "https://pics.test/me.png");
  EXPECT_FLOAT_EQ(sprite->width, 128 / kPicturePixelsPerUnit);
  EXPECT_FLOAT_EQ(sprite->height, 256 / kPicturePixelsPerUnit);
  ASSERT_NE(sprite->encoded, nullptr);
  const std::string original = received;
  received.assign("reused buffer");  // the sprite holds its own copy, not a view of the answer
  EXPECT_EQ(*sprite->encoded, original);
  EXPECT_EQ(MakePictureSprite("page", "<html></html>"), nullptr);
}

TEST(PictureSpriteTest, PicturesBeyondTheSizeLimitAreRefusedBeforeDecoding) {
  const platform::testing::LogCapture log;
  EXPECT_NE(MakePictureSprite("square", PngBytes(kLargestPictureSide, kLargestPictureSide)),
            nullptr);
  // One side over the limit is enough: the second picture is too wide by one pixel, the third too
  // tall by one.
  for (const std::string& bytes : {PngBytes(20000, 20000), PngBytes(kLargestPictureSide + 1, 16),
                                   JpegBytes(16, kLargestPictureSide + 1)}) {
    EXPECT_EQ(MakePictureSprite("https://pics.test/huge.png", bytes), nullptr);
  }
  // All three share the name, so the size is what ties this warning to the first picture.
  EXPECT_TRUE(log.Has(spdlog::level::warn, "huge.png", "20000 x 20000")) << log.Text();
}

}  // namespace
}  // namespace engine
