/*
 * Admits each request against one shared counter, posts it to the worker pool and replies from
 * there; Stop raises a flag that makes later calls answer 503, then joins the pool.
 */
#include "server/SocialService.h"

#include <boost/asio/post.hpp>

namespace server {

SocialService::SocialService(std::unique_ptr<accounts::AccountStore> store, Options options,
                             SocialRoutes::Clock clock)
    : store_(std::move(store)),
      routes_(*store_, options.routes, std::move(clock)),
      maxWaiting_(options.maxWaiting),
      workers_(options.workers) {}

SocialService::~SocialService() { Stop(); }

void SocialService::Serve(net::HttpRequest request, net::HttpReply reply) {
  const net::HttpAnswer busy{503, "application/json",
                             R"({"error":"the server is busy; try again later"})"};
  if (stopped_) {
    return reply(busy);
  }
  // Counts first and compares the old value: with a bound of 256, the 256th request sees 255 and
  // enters, while the 257th sees 256, takes its count back and gets 503.
  if (waiting_.fetch_add(1) >= maxWaiting_) {
    --waiting_;
    return reply(busy);
  }
  boost::asio::post(workers_, [this, r = std::move(request), reply = std::move(reply)] {
    reply(routes_.Answer(r));
    --waiting_;
  });
}

void SocialService::Stop() {
  stopped_ = true;
  workers_.join();
}

}  // namespace server
