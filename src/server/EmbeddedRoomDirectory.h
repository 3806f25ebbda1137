// The directory of a server process that runs alone: every room is its own, so nobody is
// ever sent elsewhere and room numbers come from a counter.
#pragma once

#include <atomic>

#include "server/RoomDirectory.h"

namespace server {

class EmbeddedRoomDirectory final : public RoomDirectory {
 public:
  int NextRoomNumber() override { return ++lastNumber_; }
  std::optional<std::string> ElsewhereWithFreePlace(int) override { return std::nullopt; }
  std::optional<std::string> ClaimPrivate(std::string_view) override { return std::nullopt; }
  void PublishPublic(int, int, int) override {}
  void RemovePublic(int, int) override {}
  void RemovePrivate(std::string_view) override {}

 private:
  std::atomic<int> lastNumber_{0};
};

}  // namespace server
