#include "render/PictureBook.h"

#include "engine/Log.h"
#include "engine/PictureSprite.h"

#include <SDL_image.h>

#include <fmt/format.h>

#include <chrono>
#include <climits>
#include <optional>
#include <utility>

namespace render {
namespace {

// Wakes the window's main loop, which may be asleep until the next input, when a decoder is
// done: the next frame then draws the picture.
void WakeMainLoop() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

}  // namespace

const Texture& PictureBook::Picture(const engine::Sprite& sprite) {
  if (sprite.encoded == nullptr) {
    return Picture(sprite.name);
  }
  auto found = decoded_.find(sprite.encoded.get());
  if (found == decoded_.end()) {
    DecodedPicture picture{sprite.encoded, sprite.name, Texture{},
                           std::async(std::launch::async, [encoded = sprite.encoded] {
                             DecodedImage image = Decode(encoded);
                             WakeMainLoop();
                             // SDL's per-thread error text of a thread it did not start.
                             SDL_TLSCleanup();
                             return image;
                           })};
    found = decoded_.emplace(sprite.encoded.get(), std::move(picture)).first;
  }
  DecodedPicture& picture = found->second;
  if (picture.decoding.valid() &&
      picture.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    FinishPicture(picture);
  }
  return picture.texture;
}

void PictureBook::FinishDecoding() {
  for (auto& [bytes, picture] : decoded_) {
    if (picture.decoding.valid()) {
      FinishPicture(picture);
    }
  }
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

// The image the bytes encode (PNG or JPEG, whatever SDL_image reads). Runs on a decoder's
// thread: SDL keeps its error text per thread, so it is taken here.
PictureBook::DecodedImage PictureBook::Decode(const std::shared_ptr<const std::string>& encoded) {
  DecodedImage image;
  // The declared size is checked before any pixel is decoded.
  const std::optional<engine::PixelSize> size = engine::ReadImageSize(*encoded);
  if (!size || !engine::FitsPictureLimit(*size) ||
      encoded->size() > static_cast<std::size_t>(INT_MAX)) {
    image.error = fmt::format("not a PNG or JPEG image within {} x {} pixels",
                              engine::kLargestPictureSide, engine::kLargestPictureSide);
    return image;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(encoded->data(), static_cast<int>(encoded->size()));
  image.surface.reset(IMG_Load_RW(stream, 1));  // 1: the stream is closed with the load
  if (image.surface == nullptr) {
    image.error = IMG_GetError();
  }
  return image;
}

void PictureBook::FinishPicture(DecodedPicture& picture) {
  const DecodedImage image = picture.decoding.get();
  if (image.surface != nullptr) {
    picture.texture = render::MakeTexture(renderer_, image.surface.get());
    return;
  }
  // The tile is kept under these bytes, so the failure is reported once per picture.
  engine::Log().warn("the picture \"{}\" cannot be decoded ({}); drawing a plain tile",
                     picture.name, image.error);
  PixelCanvas canvas = painter_.Paint(picture.name);
  picture.texture = render::MakeTexture(renderer_, canvas.Surface());
}

}  // namespace render
