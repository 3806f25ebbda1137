#include "render/PictureBook.h"

#include "engine/Log.h"
#include "engine/PictureSprite.h"

#include <SDL_image.h>

#include <climits>
#include <optional>
#include <utility>

namespace render {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The image the bytes encode (PNG or JPEG, whatever SDL_image reads), or null.
SurfacePtr DecodeImage(const std::string& encoded) {
  // The declared size is checked before any pixel is decoded.
  const std::optional<engine::PixelSize> size = engine::ReadImageSize(encoded);
  if (!size || !engine::FitsPictureLimit(*size) ||
      encoded.size() > static_cast<std::size_t>(INT_MAX)) {
    SDL_SetError("not a PNG or JPEG image within %d x %d pixels", engine::kLargestPictureSide,
                 engine::kLargestPictureSide);
    return {nullptr, &SDL_FreeSurface};
  }
  SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  return {IMG_Load_RW(stream, 1), &SDL_FreeSurface};  // 1: the stream is closed with the load
}

}  // namespace

const Texture& PictureBook::Picture(const engine::Sprite& sprite) {
  if (sprite.encoded == nullptr) {
    return Picture(sprite.name);
  }
  if (auto found = decoded_.find(sprite.encoded.get()); found != decoded_.end()) {
    return found->second.texture;
  }
  Texture texture = Decode(sprite);
  return decoded_.emplace(sprite.encoded.get(), DecodedPicture{sprite.encoded, std::move(texture)})
      .first->second.texture;
}

const Texture& PictureBook::Picture(const std::string& spriteName) {
  if (auto found = painted_.find(spriteName); found != painted_.end()) {
    return found->second;
  }
  if (!PicturePainter::IsKnown(spriteName)) {
    engine::Log().warn("no picture is painted for sprite \"{}\"; drawing a plain tile", spriteName);
  }
  PixelCanvas canvas = painter_.Paint(spriteName);
  return painted_.emplace(spriteName, MakeTexture(renderer_, canvas.Surface())).first->second;
}

bool PictureBook::PaintAhead() {
  while (nextAhead_ < ahead_.size()) {
    const std::string& name = ahead_[nextAhead_++];
    if (!painted_.contains(name)) {
      Picture(name);
      return true;
    }
  }
  return false;
}

Texture PictureBook::Decode(const engine::Sprite& sprite) {
  const SurfacePtr image = DecodeImage(*sprite.encoded);
  if (image != nullptr) {
    return MakeTexture(renderer_, image.get());
  }
  // The tile is kept under these bytes, so the failure is reported once per picture.
  engine::Log().warn("the picture \"{}\" cannot be decoded ({}); drawing a plain tile", sprite.name,
                     IMG_GetError());
  PixelCanvas canvas = painter_.Paint(sprite.name);
  return MakeTexture(renderer_, canvas.Surface());
}

}  // namespace render
