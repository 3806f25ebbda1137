// Pictures served from memory: the picture source of tests and headless runs. It answers
// the addresses it was given with their bytes and every other one with an error. While held,
// requests wait unanswered until released, so a test can watch the game wait for a picture.
// Owned by its user; main thread only.
#pragma once

#include "engine/PictureSource.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MemoryPictureSource final : public PictureSource {
 public:
  std::future<PictureDownload> Fetch(std::string address) override;

  void Serve(std::string address, std::string bytes);
  void SetHeld(bool held) { held_ = held; }
  // Answers every waiting request, in the order they came.
  void ReleaseHeld();
  std::size_t HeldCount() const { return heldRequests_.size(); }
  const std::vector<std::string>& Requested() const { return requested_; }

 private:
  struct HeldRequest {
    std::string address;
    std::promise<PictureDownload> answer;
  };

  PictureDownload Answer(std::string_view address) const;

  std::map<std::string, std::string, std::less<>> served_;
  std::vector<std::string> requested_;  // every address asked for, in order
  std::vector<HeldRequest> heldRequests_;
  bool held_ = false;
};

}  // namespace engine
