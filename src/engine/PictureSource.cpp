/*
 * Fulfils a local promise up front; the returned future keeps the answer alive afterwards.
 */
#include "engine/PictureSource.h"

#include <utility>

namespace engine {

std::future<PictureDownload> ReadyDownload(PictureDownload answer) {
  std::promise<PictureDownload> promise;
  promise.set_value(std::move(answer));
  return promise.get_future();
}

}  // namespace engine
