/*
 * Runs a table of picture bytes and declared types through PictureCheck::Refusal and compares the
 * verdict with the one expected. Sides of 1 and 512 pass, while 0 and 513 do not.
 */
#include "accounts/PictureCheck.h"

#include <gtest/gtest.h>

#include "support/TestPictures.h"

namespace accounts {
namespace {

using testing_pictures::JpegBytes;
using testing_pictures::PngBytes;

TEST(PictureCheckTest, StoresOnlyPngOrJpegOfTheTypeSentWithinTheBound) {
  // The cut-off PNG keeps 20 bytes: an 8-byte signature, a chunk's length and type at 4 bytes
  // each, and the width. The height is missing, so the size cannot be read.
  const struct {
    const char* name;
    std::string bytes;
    const char* type;
    bool stored;
  } cases[] = {
      {"square png", PngBytes(128, 128), "image/png", true},
      {"largest jpeg", JpegBytes(512, 512), "image/jpeg", true},
      {"one pixel", PngBytes(1, 1), "image/png", true},
      {"png too wide", PngBytes(513, 10), "image/png", false},
      {"jpeg too tall", JpegBytes(10, 513), "image/jpeg", false},
      {"declares gigapixels", PngBytes(100000, 100000), "image/png", false},
      {"no pixels", PngBytes(0, 128), "image/png", false},
      {"png sent as jpeg", PngBytes(64, 64), "image/jpeg", false},
      {"jpeg sent as png", JpegBytes(64, 64), "image/png", false},
      {"cut-off png header", PngBytes(64, 64).substr(0, 20), "image/png", false},
      {"jpeg without a frame", JpegBytes(64, 64).substr(0, 8), "image/jpeg", false},
      {"an error page", "<html>not found</html>", "image/png", false},
      {"nothing", "", "image/png", false},
  };
  for (const auto& c : cases) {
    // Refusal gives a reason or no value, so no value means the picture may be stored.
    EXPECT_EQ(!PictureCheck::Refusal(c.bytes, c.type).has_value(), c.stored) << c.name;
  }
}

}  // namespace
}  // namespace accounts
