#include "engine/PictureSprite.h"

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

TEST(PictureSpriteTest, ASpriteIsTheWholeImageNamedAfterItsSource) {
  const SpriteRef sprite = MakePictureSprite("https://pics.test/me.png", PngBytes(128, 256));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name, "https://pics.test/me.png");
  EXPECT_FLOAT_EQ(sprite->width, 128 / kPicturePixelsPerUnit);
  EXPECT_FLOAT_EQ(sprite->height, 256 / kPicturePixelsPerUnit);
  EXPECT_EQ(MakePictureSprite("page", "<html></html>"), nullptr);
}

}  // namespace
}  // namespace engine
