#include "engine/PictureSprite.h"

#include "engine/Log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t index = 0; index < count; ++index) {
    value = (value << 8U) | static_cast<unsigned char>(bytes[at + index]);
  }
  return value;
}

std::optional<PixelSize> Positive(std::uint32_t width, std::uint32_t height) {
  constexpr std::uint32_t kLargest = 1U << 24U;  // beyond any real picture; keeps ints safe
  if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
    return std::nullopt;
  }
  return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

// The header chunk comes first: length, "IHDR", width, height (big-endian).
std::optional<PixelSize> PngSize(std::string_view bytes) {
  constexpr std::size_t kHeaderEnd = 24;
  if (bytes.size() < kHeaderEnd || bytes.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  return Positive(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
}

// Start-of-frame markers carry the size; DHT (C4), JPG (C8) and DAC (CC) share their range.
bool IsStartOfFrame(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length field: TEM, the restart markers, SOI and EOI.
bool StandsAlone(unsigned char marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9);
}

// Walks the segments after the start-of-image marker up to the first start-of-frame one:
// marker, length (which counts itself), precision, height, width.
std::optional<PixelSize> JpegSize(std::string_view bytes) {
  std::size_t at = 2;
  while (at + 1 < bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) {
      return std::nullopt;
    }
    const auto marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == 0xFF) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (StandsAlone(marker)) {
      at += 2;
      continue;
    }
    if (at + 4 > bytes.size()) {
      return std::nullopt;
    }
    const std::uint32_t length = BigEndian(bytes, at + 2, 2);
    if (IsStartOfFrame(marker)) {
      constexpr std::size_t kFrameFieldsEnd = 9;  // past the width, from the marker
      if (length < 7 || at + kFrameFieldsEnd > bytes.size()) {
        return std::nullopt;
      }
      return Positive(BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2));
    }
    if (length < 2) {
      return std::nullopt;
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PixelSize> ReadImageSize(std::string_view encoded) {
  if (encoded.starts_with(kPngSignature)) {
    return PngSize(encoded);
  }
  if (encoded.starts_with("\xFF\xD8")) {
    return JpegSize(encoded);
  }
  return std::nullopt;
}

bool FitsPictureLimit(const PixelSize& size) {
  return size.width <= kLargestPictureSide && size.height <= kLargestPictureSide;
}

SpriteRef MakePictureSprite(std::string name, std::string_view encoded) {
  const std::optional<PixelSize> size = ReadImageSize(encoded);
  if (!size) {
    return nullptr;
  }
  if (!FitsPictureLimit(*size)) {
    Log().warn("refusing the picture {}: {} x {} pixels is more than {} x {}", name, size->width,
               size->height, kLargestPictureSide, kLargestPictureSide);
    return nullptr;
  }
  return std::make_shared<const Sprite>(
      Sprite{std::move(name), static_cast<float>(size->width) / kPicturePixelsPerUnit,
             static_cast<float>(size->height) / kPicturePixelsPerUnit,
             std::make_shared<const std::string>(encoded)});
}

}  // namespace engine
