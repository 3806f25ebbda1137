// The directory shared by several server processes through Redis. Each process announces
// itself under a key that expires unless it is renewed, so a process that dies drops out
// within the presence time: its rooms are no longer offered, and its private rooms may be
// opened again elsewhere. Keys:
//   bj:process:<url>   this process is alive (renewed every third of the presence time)
//   bj:free:<level>    hash of public room number -> url of the process, rooms with a free place
//   bj:private:<id>    url of the process that holds the private room
//   bj:next-room       the last room number handed out
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/RoomDirectory.h"

struct redisContext;

namespace server {

class RedisRoomDirectory final : public RoomDirectory {
 public:
  RedisRoomDirectory(std::string host, int port, std::chrono::milliseconds presence);
  ~RedisRoomDirectory() override;
  RedisRoomDirectory(const RedisRoomDirectory&) = delete;
  RedisRoomDirectory& operator=(const RedisRoomDirectory&) = delete;

  // Connects and announces this process under `selfUrl`, the address other processes send
  // its players to; the reason when Redis cannot be reached. Until then nothing is shared.
  std::optional<std::string> Start(std::string selfUrl);

  int NextRoomNumber() override;
  std::optional<std::string> ElsewhereWithFreePlace(int level) override;
  std::optional<std::string> ClaimPrivate(std::string_view id) override;
  void PublishPublic(int number, int level, int players) override;
  void RemovePublic(int number, int level) override;
  void RemovePrivate(std::string_view id) override;

 private:
  struct Reply;
  Reply Command(std::initializer_list<std::string_view> words);
  bool Alive(const std::string& url);
  void RenewPresence();
  // Before Start the process keeps to itself: nothing is read or written in Redis.
  bool Started() const { return started_.load(std::memory_order_acquire); }

  std::string host_;
  int port_;
  std::string self_;
  std::chrono::milliseconds presence_;
  std::mutex mutex_;  // one command at a time on the connection
  redisContext* context_ = nullptr;
  std::atomic<bool> started_{false};
  std::atomic<int> unsharedNumber_{0};  // room numbers handed out before Start
  std::mutex stopMutex_;
  std::condition_variable stopSignal_;
  bool stopping_ = false;
  std::thread heartbeat_;
};

}  // namespace server
