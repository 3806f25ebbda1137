/*
 * Answers a fetch at once, or while held parks it with a promise that ReleaseHeld fulfils.
 */
#include "engine/MemoryPictureSource.h"

#include <utility>

namespace engine {

std::future<PictureDownload> MemoryPictureSource::Fetch(std::string address) {
  requested_.push_back(address);
  if (!held_) {
    return ReadyDownload(Answer(address));
  }
  HeldRequest& request = heldRequests_.emplace_back(HeldRequest{std::move(address), {}});
  // The future is taken now, before another request can move the vector's elements.
  return request.answer.get_future();
}

void MemoryPictureSource::Serve(std::string address, std::string bytes) {
  served_.insert_or_assign(std::move(address), std::move(bytes));
}

// Answers are looked up here, so pictures served during the wait count. Later fetches are still
// held until SetHeld(false).
void MemoryPictureSource::ReleaseHeld() {
  std::vector<HeldRequest> waiting = std::exchange(heldRequests_, {});
  for (HeldRequest& request : waiting) {
    request.answer.set_value(Answer(request.address));
  }
}

PictureDownload MemoryPictureSource::Answer(std::string_view address) const {
  const auto found = served_.find(address);
  if (found == served_.end()) {
    return {{}, "nothing is served at this address"};
  }
  return {found->second, {}};
}

}  // namespace engine
