/*
 * Runs the web client against a real HTTP server on loopback and checks both ends of each
 * exchange. Exchange sends a request and keeps polling until the callback has delivered an answer,
 * while RecordingServer notes what arrived so a test can compare it afterwards. Failures take the
 * same path as answers: they come through the callback with a status of 0 and a reason in error.
 */
#include "net/HttpClient.h"

#include "net/LoopbackHttpServer.h"
#include "net/PollUntil.h"

#include <gtest/gtest.h>
#include <boost/beast/http.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace net::testing {
namespace {

namespace http = boost::beast::http;

// A web server on 127.0.0.1 that notes each request and answers every one the same way.
class RecordingServer {
 public:
  // Holds its own strings, so an entry stays valid after the request it was taken from is gone.
  struct Seen {
    std::string method;
    std::string target;
    std::string authorization;
    std::string contentType;
    std::string body;
  };

  // Members are initialised in declaration order, so the list, its mutex and the canned answer all
  // exist before server_ can call Answer.
  RecordingServer(int status, std::string contentType, std::string body)
      : status_(status),
        contentType_(std::move(contentType)),
        body_(std::move(body)),
        server_(kMaxConnections, [this](const auto& request) { return Answer(request); }) {}

  std::string Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.Port()) + path;
  }
  // Returns a copy made under the lock, so the caller can look through it while further requests
  // are being noted.
  std::vector<Seen> Requests() {
    const std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  static constexpr int kMaxConnections = 8;

  LoopbackHttpServer::Response Answer(const LoopbackHttpServer::Request& request) {
    {
      // Only the list needs the lock; the status, type and body used below do not change after
      // construction.
      const std::lock_guard lock(mutex_);
      // A header the request lacks reads as an empty string, which is how a test sees that no
      // authorization was sent.
      seen_.push_back({std::string(request.method_string()), std::string(request.target()),
                       std::string(request[http::field::authorization]),
                       std::string(request[http::field::content_type]), request.body()});
    }
    // 11 is Beast's way of writing HTTP/1.1.
    LoopbackHttpServer::Response response{static_cast<http::status>(status_), 11};
    response.set(http::field::content_type, contentType_);
    response.body() = body_;
    return response;
  }

  int status_;
  std::string contentType_;
  std::string body_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
  LoopbackHttpServer server_;  // last: it stops before what it answers with goes
};

// Sends one request and polls until its answer is handed over.
engine::HttpResponse Exchange(HttpClient& client, engine::HttpRequest request) {
  engine::HttpResponse answer;
  bool answered = false;
  client.Send(std::move(request), [&](engine::HttpResponse response) {
    answer = std::move(response);
    answered = true;
  });
  // A request counts as pending from Send until Poll hands over its answer. This holds for
  // unusable addresses too, so their failure also waits for Poll.
  EXPECT_EQ(client.Pending(), 1U);
  EXPECT_TRUE(PollUntil([&client] { client.Poll(); }, [&answered] { return answered; }));
  EXPECT_EQ(client.Pending(), 0U);
  return answer;
}

TEST(HttpClientTest, SendsTheRequestWithItsTokenAndBodyAndHandsBackTheAnswerOnPoll) {
  RecordingServer server(201, "application/json", R"({"id":"31"})");
  HttpClient client;
  const engine::HttpResponse answer =
      Exchange(client, {"POST", server.Address("/me/invitations?x=1"), "abc123", "application/json",
                        R"({"to":"9","room_id":"123456"})"});

  ASSERT_TRUE(answer.Answered()) << answer.error;
  EXPECT_EQ(answer.status, 201);
  EXPECT_EQ(answer.contentType, "application/json");
  EXPECT_EQ(answer.body, R"({"id":"31"})");
  const std::vector<RecordingServer::Seen> seen = server.Requests();
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].target, "/me/invitations?x=1");
  // The caller gives the bare token; the client adds the "Bearer " scheme in front.
  EXPECT_EQ(seen[0].authorization, "Bearer abc123");
  EXPECT_EQ(seen[0].contentType, "application/json");
  EXPECT_EQ(seen[0].body, R"({"to":"9","room_id":"123456"})");
}

TEST(HttpClientTest, ARequestWithoutATokenSendsNoAuthorization) {
  RecordingServer server(401, "application/json", R"({"error":"sign in first"})");
  HttpClient client;
  const engine::HttpResponse answer = Exchange(client, {"GET", server.Address("/me"), "", "", ""});
  EXPECT_TRUE(answer.Answered());
  EXPECT_EQ(answer.status, 401) << "an error status is an answer, not a failure";
  ASSERT_EQ(server.Requests().size(), 1U);
  EXPECT_EQ(server.Requests()[0].authorization, "");
}

TEST(HttpClientTest, FailuresAreAnswersWithAReason) {
  RecordingServer large(200, "image/png", std::string(2048, 'x'));
  HttpClient::Options small;
  // The server's 2048-byte picture is twice this limit, so the answer is refused although the
  // server replied with 200.
  small.maxBodyBytes = 1024;
  HttpClient capped(small);
  const engine::HttpResponse refused =
      Exchange(capped, {"GET", large.Address("/me/picture"), "", "", ""});
  EXPECT_NE(refused.error.find("too large"), std::string::npos) << refused.error;

  std::string closedAddress;
  {
    // The address is taken while the server runs. Leaving the block destroys the server, so the
    // port it names no longer has a listener.
    RecordingServer gone(200, "text/plain", "");
    closedAddress = gone.Address("/");
  }
  HttpClient client;
  const struct {
    const char* name;
    std::string address;
  } cases[] = {
      {"nobody listens", closedAddress},
      {"not a web address", "ftp://127.0.0.1/"},
      {"no host", "http:///me"},
  };
  // One client serves all rows, so a failed request must not keep the next one from being sent and
  // answered.
  for (const auto& row : cases) {
    const engine::HttpResponse answer = Exchange(client, {"GET", row.address, "", "", ""});
    EXPECT_FALSE(answer.Answered()) << row.name;
    EXPECT_EQ(answer.status, 0) << row.name;
  }
}

}  // namespace
}  // namespace net::testing
