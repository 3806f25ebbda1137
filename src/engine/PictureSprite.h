// Turns an encoded image from outside the game (a download, a saved file) into a sprite.
// Only the image's header is read, for its kind and size in pixels; the sprite is named
// after where the image came from and keeps the bytes for whoever draws or saves it.
// Anything that is not a PNG or JPEG image with a positive size is refused, so an error page
// never becomes a picture, and so is an image larger than kLargestPictureSide either way, since
// a few compressed bytes can declare gigabytes of pixels.
#pragma once

#include "engine/Sprite.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PixelSize {
  int width = 0;
  int height = 0;

  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Pixels per world unit of a picture from outside.
inline constexpr float kPicturePixelsPerUnit = 100.0f;

// Pixels, across and down: a profile picture is 128 x 128.
inline constexpr int kLargestPictureSide = 1024;

// The size a PNG or JPEG image declares, or nothing for anything else.
std::optional<PixelSize> ReadImageSize(std::string_view encoded);

// Whether an image of `size` may be decoded.
bool FitsPictureLimit(const PixelSize& size);

// A sprite of the whole image carrying a copy of its bytes, or null (a refused size logged)
// when the bytes are not a PNG or JPEG image within the limit.
SpriteRef MakePictureSprite(std::string name, std::string_view encoded);

}  // namespace engine
