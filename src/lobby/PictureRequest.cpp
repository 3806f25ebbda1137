/*
 * Holds the future of one download and turns its bytes into a sprite when asked, logging why there
 * is none.
 */
#include "lobby/PictureRequest.h"

#include "engine/Log.h"
#include "engine/PictureSprite.h"

#include <chrono>
#include <utility>

namespace lobby {

// address_ is declared before answer_, so it is already filled when Fetch reads it.
PictureRequest::PictureRequest(engine::PictureSource& source, std::string address)
    : address_(std::move(address)), answer_(source.Fetch(address_)) {}

bool PictureRequest::IsDone() const {
  return answer_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

engine::SpriteRef PictureRequest::TakePicture() {
  // get() empties the future, so a second call returns null here. valid() is tested first because
  // waiting on an empty future is undefined.
  if (!answer_.valid() || !IsDone()) {
    return nullptr;
  }
  const engine::PictureDownload download = answer_.get();
  if (!download.Succeeded()) {
    engine::Log().info("no picture from {}: {}", address_, download.error);
    return nullptr;
  }
  engine::SpriteRef picture = engine::MakePictureSprite(address_, download.bytes);
  if (picture == nullptr) {
    engine::Log().warn("no picture from {}: the answer is not a PNG or JPEG image", address_);
  }
  return picture;
}

}  // namespace lobby
