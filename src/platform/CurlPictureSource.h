// Downloads pictures over http and https with libcurl, on one worker thread of its own, so
// a fetch never holds up the frame: each answer is handed back through its future. Refuses
// every other kind of address (also on redirects), answers larger than the size cap and
// transfers longer than the time-out. Owned by the app's services; destroying it abandons
// the transfer under way, answers what is still queued with an error and joins the worker.
#pragma once

#include "engine/PictureSource.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class CurlPictureSource final : public engine::PictureSource {
 public:
  struct Limits {
    std::size_t maxBytes = std::size_t{4} * 1024 * 1024;  // the largest answer accepted
    std::chrono::milliseconds timeout{15000};             // the whole transfer
    std::chrono::milliseconds connectTimeout{5000};       // reaching the server
  };

  CurlPictureSource();
  explicit CurlPictureSource(Limits limits);
  ~CurlPictureSource() override;
  CurlPictureSource(const CurlPictureSource&) = delete;
  CurlPictureSource& operator=(const CurlPictureSource&) = delete;

  std::future<engine::PictureDownload> Fetch(std::string address) override;

 private:
  struct Job {
    std::string address;
    std::promise<engine::PictureDownload> answer;
  };

  void Work();
  engine::PictureDownload Download(const std::string& address) const;
  bool Stopping() const;

  Limits limits_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;  // guarded by mutex_
  bool stopping_ = false;  // guarded by mutex_
  std::thread worker_;     // last: starts once everything it reads exists
};

}  // namespace platform
