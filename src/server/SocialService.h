// Serves the social network's paths off the rooms' event loops: each request the listener hands
// over waits for one of a few worker threads, which answers it through the routes (hashing a
// password takes a fraction of a second and 64 MiB, so the workers are few) and hands the
// answer back to its connection. Past a bound of waiting requests the answer is 503 at once,
// so a flood of logins never piles up memory or stalls a table.
#pragma once

#include <atomic>
#include <boost/asio/thread_pool.hpp>
#include <cstddef>
#include <memory>

#include "accounts/AccountStore.h"
#include "net/HttpMessage.h"
#include "server/SocialRoutes.h"

namespace server {

class SocialService {
 public:
  struct Options {
    std::size_t workers = 2;
    std::size_t maxWaiting = 256;  // requests taken but not yet answered
    SocialRoutes::Options routes;
  };

  SocialService(std::unique_ptr<accounts::AccountStore> store, Options options,
                SocialRoutes::Clock clock);
  ~SocialService();
  SocialService(const SocialService&) = delete;
  SocialService& operator=(const SocialService&) = delete;

  // Called on a network thread; `reply` is called once, on a worker (or at once when refused).
  void Serve(net::HttpRequest request, net::HttpReply reply);
  // Answers what was taken, then refuses the rest with 503. Idempotent.
  void Stop();

 private:
  std::unique_ptr<accounts::AccountStore> store_;
  SocialRoutes routes_;
  std::size_t maxWaiting_;
  boost::asio::thread_pool workers_;
  std::atomic<std::size_t> waiting_{0};
  std::atomic<bool> stopped_{false};
};

}  // namespace server
