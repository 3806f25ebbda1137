/*
 * Picture downloads are fetched over HTTP from a server on the loopback address, and each outcome,
 * good or bad, is read from the future that Fetch returns. Reply sets what the server will answer,
 * while Hold and Release decide when, so a test can keep a download waiting on purpose. Downloads
 * that need time go through AwaitAnswer; answers that must already be there are checked with a
 * zero wait.
 */
#include "platform/CurlPictureSource.h"

#include "platform/LoopbackHttpServer.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackHttpServer;

// Bounds every wait on a download, so a broken source fails the test instead of hanging it.
constexpr auto kAnswerBound = 10s;

// On a timeout the test is marked as failed and a download without bytes is returned, so the
// caller's own checks still run. get() uses the future up, so pass each one in only once.
engine::PictureDownload AwaitAnswer(std::future<engine::PictureDownload>& answer) {
  if (answer.wait_for(kAnswerBound) != std::future_status::ready) {
    ADD_FAILURE() << "no answer within the bound";
    return {{}, "no answer"};
  }
  return answer.get();
}

TEST(CurlPictureSourceTest, AddressesOtherThanHttpAndHttpsAreRefusedAtOnce) {
  CurlPictureSource source;
  for (const char* address : {"ftp://pics.test/me.png", "file:///etc/passwd",
                              "FILE:///etc/hostname", "gopher://x/", "pics.test/me.png", ""}) {
    std::future<engine::PictureDownload> answer = source.Fetch(address);
    // A zero wait shows that the answer was there when Fetch returned. It is an ASSERT because
    // get() on an unready future would block without a bound.
    ASSERT_EQ(answer.wait_for(0s), std::future_status::ready) << address;
    const engine::PictureDownload download = answer.get();
    EXPECT_FALSE(download.Succeeded()) << address;
    EXPECT_TRUE(download.bytes.empty()) << address;
  }
}

TEST(CurlPictureSourceTest, APictureArrivesWhileTheCallerGoesOn) {
  LoopbackHttpServer server;
  const std::string picture = testing_pictures::PngBytes(128, 128);
  server.Reply(200, picture);
  // Has to come before Fetch, or the picture could arrive within the 50 ms in which the future is
  // expected to be unready.
  server.Hold();
  CurlPictureSource source;

  std::future<engine::PictureDownload> answer = source.Fetch(server.Address("/me.png"));
  EXPECT_EQ(answer.wait_for(50ms), std::future_status::timeout);  // held by the server
  server.Release();

  const engine::PictureDownload download = AwaitAnswer(answer);
  EXPECT_TRUE(download.Succeeded()) << download.error;
  EXPECT_EQ(download.bytes, picture);
}

TEST(CurlPictureSourceTest, FailuresAreAnswersWithAnError) {
  LoopbackHttpServer server;
  CurlPictureSource::Limits limits;
  // The 5000 byte body goes over this cap although its status is 200. The 404 body of 7 bytes
  // stays under it, so that row fails for its status alone.
  limits.maxBytes = 1000;
  CurlPictureSource source(limits);
  const struct {
    const char* name;
    int status;
    std::string body;
  } cases[] = {
      {"not found", 404, "missing"},
      {"larger than the cap", 200, std::string(5000, 'x')},
  };
  for (const auto& row : cases) {
    server.Reply(row.status, row.body);
    std::future<engine::PictureDownload> answer = source.Fetch(server.Address("/me.png"));
    const engine::PictureDownload download = AwaitAnswer(answer);
    EXPECT_FALSE(download.Succeeded()) << row.name;
    EXPECT_TRUE(download.bytes.empty()) << row.name;
  }
}

TEST(CurlPictureSourceTest, NoServerAtTheAddressIsAFailure) {
  // Port 1 on the loopback address: nothing listens there, so the connection is refused.
  CurlPictureSource source;
  std::future<engine::PictureDownload> answer = source.Fetch("http://127.0.0.1:1/me.png");
  EXPECT_FALSE(AwaitAnswer(answer).Succeeded());
}

TEST(CurlPictureSourceTest, AServerThatNeverAnswersRunsIntoTheTimeOut) {
  LoopbackHttpServer server;
  server.Hold();
  CurlPictureSource::Limits limits;
  // Far below kAnswerBound, so the source's own limit ends the download. If it did not,
  // AwaitAnswer would report the failure after ten seconds.
  limits.timeout = 300ms;
  CurlPictureSource source(limits);
  std::future<engine::PictureDownload> answer = source.Fetch(server.Address("/slow.png"));
  const engine::PictureDownload download = AwaitAnswer(answer);
  EXPECT_FALSE(download.Succeeded());
}

TEST(CurlPictureSourceTest, DestroyingTheSourceAnswersWhatIsStillWaiting) {
  LoopbackHttpServer server;
  server.Hold();
  // Both futures are declared outside the inner block so that they outlive the source and can be
  // read after its destructor has run.
  std::future<engine::PictureDownload> running;
  std::future<engine::PictureDownload> queued;
  {
    CurlPictureSource source;
    running = source.Fetch(server.Address("/first.png"));
    queued = source.Fetch(server.Address("/second.png"));
  }
  // No time is allowed here: the destructor must have answered both downloads before it returns,
  // even though the server is still holding its replies.
  ASSERT_EQ(running.wait_for(0s), std::future_status::ready);
  ASSERT_EQ(queued.wait_for(0s), std::future_status::ready);
  EXPECT_FALSE(running.get().Succeeded());
  EXPECT_FALSE(queued.get().Succeeded());
}

}  // namespace
}  // namespace platform
