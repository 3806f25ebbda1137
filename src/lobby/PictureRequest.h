// One picture being fetched for a screen: it starts the fetch when made and is polled by the
// routine that waits for it, once per frame, so the frame never waits for the network. Owned
// by that routine; the picture source must outlive it (the app's services do).
#pragma once

#include "engine/PictureSource.h"
#include "engine/Sprite.h"

#include <future>
#include <string>

namespace lobby {

class PictureRequest {
 public:
  PictureRequest(engine::PictureSource& source, std::string address);

  bool IsDone() const;
  // The picture once done; null (logged) when the fetch failed or brought no image.
  engine::SpriteRef TakePicture();

 private:
  std::string address_;
  std::future<engine::PictureDownload> answer_;
};

}  // namespace lobby
