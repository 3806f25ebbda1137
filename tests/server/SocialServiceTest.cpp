// The social service's workers: a request waits for one of them, past the bound of waiting
// requests the answer is 503 at once, and a stopped service answers what it took and refuses
// the rest. The routes' clock is held shut to keep a worker busy, so nothing here sleeps.
#include "server/SocialService.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "accounts/SqliteAccountDatabase.h"
#include "support/TempFolder.h"

namespace server {
namespace {

class SocialServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SocialService::Options options;
    options.workers = 1;
    options.maxWaiting = 2;
    service_ = std::make_unique<SocialService>(
        std::make_unique<accounts::AccountStore>(
            std::make_unique<accounts::SqliteAccountDatabase>(folder_.Path() / "a.sqlite")),
        options, [this] {
          gate_.wait();
          return std::int64_t{1'700'000'000};
        });
  }

  // Serves a request for /me without a token; the future holds the answer's status.
  std::future<unsigned> Serve() {
    auto answered = std::make_shared<std::promise<unsigned>>();
    auto status = answered->get_future();
    service_->Serve(
        {"GET", "/me", "", "", "", "127.0.0.1"},
        [answered](const net::HttpAnswer& answer) { answered->set_value(answer.status); });
    return status;
  }

  platform::testing::TempFolder folder_;
  std::promise<void> open_;
  std::shared_future<void> gate_ = open_.get_future().share();
  std::unique_ptr<SocialService> service_;
};

TEST_F(SocialServiceTest, PastTheBoundOfWaitingRequestsTheAnswerIsBusyAtOnce) {
  auto first = Serve();   // held by the one worker
  auto second = Serve();  // waiting for it
  auto third = Serve();
  ASSERT_EQ(third.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(third.get(), 503U);
  open_.set_value();
  EXPECT_EQ(first.get(), 401U);
  EXPECT_EQ(second.get(), 401U);
  EXPECT_EQ(Serve().get(), 401U);  // room again once they are answered
}

TEST_F(SocialServiceTest, AStoppedServiceAnswersWhatItTookAndRefusesTheRest) {
  auto taken = Serve();
  open_.set_value();
  service_->Stop();
  EXPECT_EQ(taken.get(), 401U);
  auto late = Serve();
  ASSERT_EQ(late.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(late.get(), 503U);
}

}  // namespace
}  // namespace server
