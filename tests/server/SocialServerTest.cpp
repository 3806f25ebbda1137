// The social network's paths on a real server on loopback, over HTTP on the rooms' own port:
// two players make accounts, befriend, invite and meet at one private table; then every
// refusal an attacker would run into. Token expiry and the login limits follow the test's
// clock, never the wall clock. Every case runs on SQLite and on a PostgreSQL cluster of the
// test's own (skipped, with the reason, where PostgreSQL cannot start).
#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <memory>
#include <string>

#include "accounts/PostgresAccountDatabase.h"
#include "accounts/PostgresCluster.h"
#include "accounts/SqliteAccountDatabase.h"
#include "server/EmbeddedRoomDirectory.h"
#include "server/GameServer.h"
#include "server/TestHttp.h"
#include "server/TestPhone.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

namespace server {
namespace {

using testing::Http;
using testing::HttpCall;
using testing::HttpReply;
using testing::PollPhones;
using testing::TestPhone;

// Drives a real GameServer, with a SocialService inside it, through HTTP calls and, where two
// players meet at a table, through WebSocket phones. SetUp builds a fresh database, service and
// server for each case; the fixture's helpers then build requests, send them and sign players up,
// and the tokens from sign-up go into the later calls. The server takes its port when it starts,
// so nothing can be sent before SetUp is done. The service reads its time from the fixture's now_,
// which cases move forward by hand, so the sums of seconds in a case are exact.
constexpr std::int64_t kStart = 1'700'000'000;
// One day: what a login reports as expires_in, and the life the expiry case counts against.
constexpr std::int64_t kTokenSeconds = 86400;

// What later calls need of an account. The id is text, as in the JSON; the token comes from one
// login and stands for that login alone, so an account may hold several.
struct Player {
  std::string id;
  std::string token;
};

// Built on the first call and shared by the cases of this process. Only the PostgreSQL branch of
// SetUp calls it, so a run filtered to SQLite never makes a cluster.
accounts::testing::PostgresCluster& Cluster() {
  static accounts::testing::PostgresCluster cluster;
  return cluster;
}

enum class Backend { Sqlite, Postgres };

// GoogleTest finds this by argument-dependent lookup, so it must stay in the enum's namespace. The
// suite's name generator relies on it too: the text becomes part of the test name and may hold
// only letters, digits and underscores.
void PrintTo(Backend backend, std::ostream* out) {
  *out << (backend == Backend::Sqlite ? "Sqlite" : "Postgres");
}

class SocialServerTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    std::unique_ptr<accounts::AccountDatabase> database;
    if (GetParam() == Backend::Sqlite) {
      database = std::make_unique<accounts::SqliteAccountDatabase>(folder_.Path() / "a.sqlite");
    } else {
      // Not installed means skipped, but installed and not starting is a failure. Either way SetUp
      // returns early and the case's body does not run.
      if (!Cluster().Installed()) {
        GTEST_SKIP() << Cluster().Problem();
      }
      ASSERT_TRUE(Cluster().Started()) << Cluster().Problem();
      // Counts through the whole process, giving server1, server2 and so on, because the cases
      // share one cluster and each needs an empty database.
      static int cases = 0;
      const auto name = "server" + std::to_string(++cases);
      // The database is created over a short-lived connection to the cluster's own address, then
      // opened by name. CREATE DATABASE takes no bound parameters, so the name is joined into the
      // text; it is made only of a fixed word and a number.
      accounts::PostgresAccountDatabase(Cluster().Address()).Run("CREATE DATABASE " + name, {});
      database = std::make_unique<accounts::PostgresAccountDatabase>(Cluster().Address(name));
    }
    SocialService::Options social;
    // Small limits, so that a case can reach them in a few calls. The password case depends on
    // these exact numbers: 3 per account, 6 per address, 600 seconds.
    social.routes.login = {.perAccount = 3, .perAddress = 6, .windowSeconds = 600};
    // Ownership runs downwards: the server takes the service, the service the store, the store the
    // database. The clock captures the fixture and reads now_ at each call, so a change made by a
    // case counts from the next request on.
    auto service = std::make_unique<SocialService>(
        std::make_unique<accounts::AccountStore>(std::move(database)), social,
        [this] { return now_.load(); });
    GameServer::Options options;
    options.network.threads = 2;
    options.room.timeScale = 40;
    server_ = std::make_unique<GameServer>(options, directory_, std::move(service));
    // Start gives back something that tests as false on success. A fatal failure here keeps the
    // case from calling a server that is not there.
    ASSERT_FALSE(server_->Start());
  }

  HttpReply Call(const HttpCall& call) const { return Http(server_->Port(), call); }
  HttpReply Get(const std::string& target, const std::string& token) const {
    return Call({.target = target, .token = token});
  }
  // Builds the call without sending it, so that tables can hold calls, and takes the body as raw
  // text, so that it can be empty or not JSON at all.
  static HttpCall PostCall(std::string target, std::string body, std::string token = "") {
    return {.method = "POST",
            .target = std::move(target),
            .body = std::move(body),
            .token = std::move(token)};
  }
  // The type is given apart from the bytes, so that a case can declare one that does not match
  // them.
  static HttpCall PictureCall(std::string picture, std::string token, std::string type) {
    return {.method = "PUT",
            .target = "/me/picture",
            .body = std::move(picture),
            .token = std::move(token),
            .contentType = std::move(type)};
  }
  // The body is always sent as JSON text: passing nullptr sends the four letters null, not an
  // empty body.
  HttpReply Post(const std::string& target, const nlohmann::json& body,
                 const std::string& token = "") const {
    return Call(PostCall(target, body.dump(), token));
  }

  static nlohmann::json Account(const std::string& name, const std::string& password) {
    return {{"name", name}, {"password", password}};
  }

  // The password is the name followed by " password", for example "Ann password"; cases that log
  // in again rely on this. The checks are EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  Player SignUp(const std::string& name) {
    const auto made = Post("/accounts", Account(name, name + " password"));
    EXPECT_EQ(made.status, 201U) << made.body;
    const auto login = Post("/login", Account(name, name + " password"));
    EXPECT_EQ(login.status, 200U) << login.body;
    return {made.Json().value("id", ""), login.Json().value("token", "")};
  }

  // Friendship takes the same call from both sides: the first is a request, the second, coming
  // back the other way, confirms it. A failed ASSERT leaves only this helper, not the case that
  // called it.
  void BeFriends(const Player& a, const Player& b) {
    Post("/me/friends", {{"id", b.id}}, a.token);
    ASSERT_EQ(Post("/me/friends", {{"id", a.id}}, b.token).Json()["status"], "friends");
  }

  // Joins with a room number, which makes the phone send a room_request, and waits for the
  // RoomEntry. The phone is held by pointer because its link's callbacks keep its address, so it
  // must not be moved.
  std::unique_ptr<TestPhone> EnterPrivateRoom(const std::string& name, const std::string& room) {
    auto phone =
        std::make_unique<TestPhone>("ws://127.0.0.1:" + std::to_string(server_->Port()) + "/");
    phone->Join(name, 50000, room);
    EXPECT_TRUE(PollPhones({phone.get()}, [&] { return phone->Find("RoomEntry") != nullptr; }))
        << name << " never entered: " << phone->Lost();
    return phone;
  }

  // Members are destroyed last to first, so the server, and with it the service that reads now_
  // and the open database, is gone before the clock and the folder holding the SQLite file.
  platform::testing::TempFolder folder_;
  // Atomic because the server's side reads it while the case's own thread moves it.
  std::atomic<std::int64_t> now_{kStart};
  EmbeddedRoomDirectory directory_;
  std::unique_ptr<GameServer> server_;
};

TEST_P(SocialServerTest, TwoPlayersBefriendInviteAndMeetAtOnePrivateTable) {
  const auto ann = SignUp("Ann");
  const auto bob = SignUp("Bob");
  // A second login leaves the first token working: the rest of the case goes on with ann.token.
  EXPECT_EQ(Post("/login", Account("Ann", "Ann password")).Json()["expires_in"], kTokenSeconds);

  const auto me = Get("/me?fields=first_name", ann.token);
  EXPECT_EQ(me.status, 200U);
  // Compared whole: the id comes back unasked, and nothing else beyond the field requested.
  EXPECT_EQ(me.Json(), (nlohmann::json{{"id", ann.id}, {"first_name", "Ann"}}));

  EXPECT_EQ(Get("/me/picture?type=square&height=128&width=128", ann.token).status, 404U);
  // The tail of 1000 letters shows that the picture is handed back byte for byte, not drawn anew.
  const auto picture = testing_pictures::PngBytes(128, 128) + std::string(1000, 'x');
  EXPECT_EQ(Call(PictureCall(picture, ann.token, "image/png")).status, 204U);
  const auto mine = Get("/me/picture?type=square&height=128&width=128", ann.token);
  EXPECT_EQ(mine.status, 200U);
  EXPECT_EQ(mine.contentType, "image/png");
  EXPECT_EQ(mine.body, picture);
  // Bob is not yet Ann's friend here, so a picture needs only a valid token to be seen. Bob has
  // none of his own, hence the 404 next.
  EXPECT_EQ(Get("/" + ann.id + "/picture?type=square", bob.token).body, picture);
  EXPECT_EQ(Get("/" + bob.id + "/picture?type=square", ann.token).status, 404U);

  const auto found = Get("/users?name=Bob", ann.token);
  EXPECT_EQ(found.Json(), (nlohmann::json{{"id", bob.id}, {"name", "Bob"}}));
  EXPECT_EQ(Post("/me/friends", {{"id", bob.id}}, ann.token).Json()["status"], "requested");
  EXPECT_EQ(Get("/me/friend_requests", bob.token).Json()["data"][0]["name"], "Ann");
  // A request alone makes no friend: Ann's list stays empty until Bob sends the same call back.
  EXPECT_EQ(Get("/me/friends", ann.token).Json()["data"].size(), 0U);
  const auto confirmed = Post("/me/friends", {{"id", ann.id}}, bob.token);
  EXPECT_EQ(confirmed.status, 201U);
  EXPECT_EQ(confirmed.Json()["status"], "friends");
  EXPECT_EQ(Get("/me/friends", ann.token).Json()["data"],
            (nlohmann::json::array({{{"id", bob.id}, {"name", "Bob"}}})));
  // Reading this list empties it: the first GET hands out Bob, the second finds nothing. A stray
  // extra read before this line would break the check.
  EXPECT_EQ(Get("/me/new_joins", ann.token).Json()["data"][0]["id"], bob.id);
  EXPECT_EQ(Get("/me/new_joins", ann.token).Json()["data"].size(), 0U);

  // Ann opens her private room and invites Bob to it.
  const std::string room = "424242";
  // Kept in a variable so that Ann's link stays open while Bob is invited and joins.
  auto annPhone = EnterPrivateRoom("Ann", room);
  const auto invited = Post("/me/invitations", {{"to", bob.id}, {"room_id", room}}, ann.token);
  EXPECT_EQ(invited.status, 201U);
  const auto invitations = Get("/me/invitations", bob.token).Json()["data"];
  ASSERT_EQ(invitations.size(), 1U);
  EXPECT_EQ(invitations[0]["from"], (nlohmann::json{{"id", ann.id}, {"name", "Ann"}}));
  const auto invitation = invitations[0]["id"].get<std::string>();
  EXPECT_EQ(invitation, invited.Json()["id"]);

  // Accepting answers with the room's number, which is what Bob joins with below, and closes the
  // invitation, so his list is empty afterwards.
  const auto accepted = Post("/invitations/" + invitation + "/accept", nullptr, bob.token);
  EXPECT_EQ(accepted.status, 200U);
  EXPECT_EQ(Get("/me/invitations", bob.token).Json()["data"].size(), 0U);
  auto bobPhone = EnterPrivateRoom("Bob", accepted.Json()["room_id"]);
  // Find points into the phone's own list of messages, which may move at the next poll; nothing
  // polls between finding and comparing.
  EXPECT_EQ(bobPhone->Find("RoomEntry")->at("RoomID"), annPhone->Find("RoomEntry")->at("RoomID"));

  EXPECT_EQ(Call(PostCall("/logout", "", ann.token)).status, 204U);
  EXPECT_EQ(Get("/me", ann.token).status, 401U);
  EXPECT_EQ(Get("/me", bob.token).status, 200U);
}

TEST_P(SocialServerTest, ScoresAppRequestsAndSharesAreKeptForTheCallersOwnAccount) {
  const auto ann = SignUp("Ann");
  const auto bob = SignUp("Bob");
  // App requests go only to friends, so the one sent further down needs this first.
  BeFriends(ann, bob);
  // A body naming someone else changes nothing: the token says whose score it is.
  EXPECT_EQ(
      Post("/scores", {{"board", "coins"}, {"score", 1500}, {"id", bob.id}}, ann.token).status,
      204U);
  Post("/scores", {{"board", "coins"}, {"score", 900}}, bob.token);
  Post("/scores", {{"board", "hands"}, {"score", 30}}, bob.token);
  // Lower than the 30 before it: a later, worse score must not take the top place on the board.
  Post("/scores", {{"board", "hands"}, {"score", 12}}, bob.token);
  // Arrays compare in order, so this checks the ranking as well as the rows: 1500 before 900.
  EXPECT_EQ(Get("/leaderboards/coins?limit=5", bob.token).Json()["data"],
            (nlohmann::json::parse(R"([{"rank":1,"id":")" + ann.id +
                                   R"(","name":"Ann","score":1500},{"rank":2,"id":")" + bob.id +
                                   R"(","name":"Bob","score":900}])")));
  EXPECT_EQ(Get("/leaderboards/hands", ann.token).Json()["data"][0]["score"], 30);
  EXPECT_EQ(Get("/leaderboards/coins?limit=1", ann.token).Json()["data"].size(), 1U);

  const auto sent =
      Post("/me/apprequests", {{"to", {bob.id}}, {"message", "come and play"}}, ann.token);
  EXPECT_EQ(sent.status, 201U);
  const auto received = Get("/me/apprequests", bob.token).Json()["data"];
  ASSERT_EQ(received.size(), 1U);
  EXPECT_EQ(received[0]["id"], sent.Json()["id"]);
  EXPECT_EQ(received[0]["from"]["name"], "Ann");
  EXPECT_EQ(received[0]["message"], "come and play");
  EXPECT_EQ(Get("/me/apprequests", ann.token).Json()["data"].size(), 0U);
  EXPECT_EQ(Post("/me/shares", {{"link", "https://example.org/blackjack"}}, ann.token).status,
            201U);
}

TEST_P(SocialServerTest, WithoutAValidTokenEveryPathAnswers401AndNothingElse) {
  const auto ann = SignUp("Ann");
  const std::string stranger(64, 'a');  // well formed, never handed out
  // Holds a path that does not exist and one that is open only to POST. Both must answer 401 like
  // the rest, so the token is judged before the route and a stranger cannot learn which paths
  // there are.
  const struct {
    const char* method;
    const char* target;
  } paths[] = {
      {"POST", "/logout"},
      {"GET", "/me?fields=first_name"},
      {"GET", "/me/picture"},
      {"PUT", "/me/picture"},
      {"GET", "/1/picture"},
      {"GET", "/users?name=Ann"},
      {"POST", "/me/friends"},
      {"GET", "/me/friends"},
      {"GET", "/me/friend_requests"},
      {"GET", "/me/new_joins"},
      {"POST", "/me/invitations"},
      {"GET", "/me/invitations"},
      {"POST", "/invitations/1/accept"},
      {"DELETE", "/invitations/1"},
      {"POST", "/me/apprequests"},
      {"GET", "/me/apprequests"},
      {"POST", "/me/shares"},
      {"POST", "/scores"},
      {"GET", "/leaderboards/coins"},
      {"GET", "/no/such/path"},
      {"GET", "/accounts"},
  };
  // In order: no header at all, as the client leaves out an empty one; the scheme without a token;
  // an unknown token; a real one with a character too many; a real one under the wrong scheme; a
  // real one with its first character missing.
  const std::string headers[] = {"",
                                 "Bearer",
                                 "Bearer " + stranger,
                                 "Bearer " + ann.token + "0",
                                 "Basic " + ann.token,
                                 "Bearer " + ann.token.substr(1)};
  for (const auto& path : paths) {
    for (const auto& header : headers) {
      const auto reply = Call({.method = path.method,
                               .target = path.target,
                               .body = R"({"id":"1"})",
                               .authorization = header});
      EXPECT_EQ(reply.status, 401U) << path.method << " " << path.target << " with " << header;
      // The whole body is compared, so that the answer does not hint at which part of the header
      // was wrong.
      EXPECT_EQ(reply.Json(), (nlohmann::json{{"error", "a valid token is needed"}}));
    }
  }
}

TEST_P(SocialServerTest, TokensExpireByTheClockAndLogOutRevokesOnlyItsOwn) {
  const auto ann = SignUp("Ann");
  now_ += 60;
  const auto second = Post("/login", Account("Ann", "Ann password")).Json()["token"];
  // 60 + 86339 = 86399 seconds after sign-up, the last second of Ann's first token. One more makes
  // 86400 and it is refused, while the second token, 60 seconds younger, still works.
  now_ += kTokenSeconds - 61;
  EXPECT_EQ(Get("/me", ann.token).status, 200U);
  now_ += 1;
  EXPECT_EQ(Get("/me", ann.token).status, 401U);
  EXPECT_EQ(Get("/me", second).status, 200U);
  EXPECT_EQ(Call(PostCall("/logout", "", second)).status, 204U);
  EXPECT_EQ(Get("/me", second).status, 401U);
  // Logging out itself needs a valid token, so doing it twice with the same one answers 401.
  EXPECT_EQ(Call(PostCall("/logout", "", second)).status, 401U);
}

TEST_P(SocialServerTest, InvitationsAreForFriendsAndOnlyTheirRecipientCanCloseThem) {
  const auto ann = SignUp("Ann");
  const auto bob = SignUp("Bob");
  const auto eve = SignUp("Eve");
  BeFriends(ann, bob);
  Post("/me/friends", {{"id", bob.id}}, eve.token);  // asked, never answered
  EXPECT_EQ(Post("/me/invitations", {{"to", bob.id}, {"room_id", "77"}}, eve.token).status, 403U);
  EXPECT_EQ(Post("/me/apprequests", {{"to", {bob.id}}, {"message", "hi"}}, eve.token).status, 403U);
  // Bob is Ann's friend and Eve is not: one recipient who is no friend is enough to refuse the
  // request.
  EXPECT_EQ(
      Post("/me/apprequests", {{"to", {bob.id, eve.id}}, {"message", "hi"}}, ann.token).status,
      403U);
  const auto id =
      Post("/me/invitations", {{"to", bob.id}, {"room_id", "77"}}, ann.token).Json()["id"];
  const std::string invitation = id.get<std::string>();
  // Eve is a stranger to the invitation and Ann is its sender, yet both get the 404 of an
  // invitation that does not exist, not a 403 that would admit it does.
  for (const auto* intruder : {&eve, &ann}) {
    EXPECT_EQ(Post("/invitations/" + invitation + "/accept", nullptr, intruder->token).status,
              404U);
    EXPECT_EQ(
        Call({.method = "DELETE", .target = "/invitations/" + invitation, .token = intruder->token})
            .status,
        404U);
  }
  EXPECT_EQ(Get("/me/invitations", eve.token).Json()["data"].size(), 0U);
  // Still there after four refused attempts, two to accept and two to delete.
  EXPECT_EQ(Get("/me/invitations", bob.token).Json()["data"].size(), 1U);
  EXPECT_EQ(
      Call({.method = "DELETE", .target = "/invitations/" + invitation, .token = bob.token}).status,
      204U);
  EXPECT_EQ(Post("/invitations/" + invitation + "/accept", nullptr, bob.token).status, 404U);
}

TEST_P(SocialServerTest, OversizedBodiesAreRefusedBeforeTheyAreRead) {
  const auto ann = SignUp("Ann");
  // One byte past 64 KiB. Blanks alone are not valid JSON, so a 413 in place of a 400 shows that
  // the size is judged before the content.
  const std::string overJson(std::size_t{64} * 1024 + 1, ' ');
  EXPECT_EQ(Call(PostCall("/me/shares", overJson, ann.token)).status, 413U);
  EXPECT_EQ(Call(PostCall("/accounts", overJson)).status, 413U);
  const auto header = testing_pictures::PngBytes(256, 256);
  // Pads the picture with zeros to exactly 256 KiB, the most a picture may have; the same call
  // with one more byte is then refused. Pictures thus have a higher bound than JSON bodies.
  const auto largest = header + std::string(std::size_t{256} * 1024 - header.size(), '\0');
  const HttpCall put = PictureCall(largest, ann.token, "image/png");
  EXPECT_EQ(Call(put).status, 204U);
  auto over = put;
  over.body += '\0';
  EXPECT_EQ(Call(over).status, 413U);
  // The refused upload has not replaced the stored picture.
  EXPECT_EQ(Get("/me/picture", ann.token).body.size(), largest.size());
}

TEST_P(SocialServerTest, ABodyHeldBackUntilItIsWantedIsAskedFor) {
  namespace asio = boost::asio;
  const auto ann = SignUp("Ann");
  const auto picture = testing_pictures::PngBytes(64, 64);
  asio::io_context io;
  // A bare socket, because the Http helper sends headers and body together and could not stop
  // between them.
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::make_address("127.0.0.1"), server_->Port()});
  // Only the headers go out. They announce the body's length and ask, with Expect, for leave to
  // send it.
  asio::write(socket,
              asio::buffer("PUT /me/picture HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                           "Authorization: Bearer " +
                           ann.token + "\r\nContent-Type: image/png\r\nContent-Length: " +
                           std::to_string(picture.size()) + "\r\nExpect: 100-continue\r\n\r\n"));
  std::string heard;
  asio::read_until(socket, asio::dynamic_buffer(heard), "\r\n\r\n");
  EXPECT_TRUE(heard.starts_with("HTTP/1.1 100 Continue\r\n")) << heard;
  // read_until may take in more than it was asked for, so only the interim answer and its blank
  // line (4 characters) are cut off. Anything behind them stays for the next read, which looks at
  // what is already held first.
  heard.erase(0, heard.find("\r\n\r\n") + 4);
  asio::write(socket, asio::buffer(picture));
  asio::read_until(socket, asio::dynamic_buffer(heard), "\r\n\r\n");
  EXPECT_TRUE(heard.starts_with("HTTP/1.1 204")) << heard;
  EXPECT_EQ(Get("/me/picture", ann.token).body, picture);
}

TEST_P(SocialServerTest, OnlyPngOrJpegPicturesWithinBoundsAreStored) {
  const auto ann = SignUp("Ann");
  const auto good = testing_pictures::JpegBytes(128, 128);
  const HttpCall put = PictureCall(good, ann.token, "image/jpeg");
  ASSERT_EQ(Call(put).status, 204U);
  // Each row changes only the body and type of a call that has just been accepted, so the refusal
  // can come from nothing else. The 4096 by 4096 picture expects 400, not 413: it is its sides
  // that are too large, not its bytes.
  const struct {
    const char* name;
    std::string body;
    const char* type;
  } refused[] = {
      {"an html page", "<html><body>hello</body></html>", "image/png"},
      {"too large", testing_pictures::PngBytes(4096, 4096), "image/png"},
      {"sent as another type", testing_pictures::PngBytes(64, 64), "image/jpeg"},
      {"not sent as a picture", testing_pictures::PngBytes(64, 64), "text/html"},
  };
  for (const auto& bad : refused) {
    auto call = put;
    call.body = bad.body;
    call.contentType = bad.type;
    EXPECT_EQ(Call(call).status, 400U) << bad.name;
  }
  EXPECT_EQ(Get("/me/picture", ann.token).body, good);  // the stored one stays
}

TEST_P(SocialServerTest, GuessingPasswordsIsStoppedPerAccountAndPerAddress) {
  SignUp("Ann");
  // An unknown name counts against the address too: this failure and Ann's three make 4 of the 6
  // allowed, so the 429 below comes from her account's limit.
  const auto unknown = Post("/login", Account("Nobody", "whatever1"));
  const auto wrong = Post("/login", Account("Ann", "not her password"));
  EXPECT_EQ(unknown.status, 401U);
  EXPECT_EQ(wrong.status, 401U);
  EXPECT_EQ(unknown.body, wrong.body);  // the answer tells no name apart
  Post("/login", Account("Ann", "still not it"));
  Post("/login", Account("Ann", "nor this one"));
  // Three failures for Ann: even her own password waits now.
  EXPECT_EQ(Post("/login", Account("Ann", "Ann password")).status, 429U);
  // One second past the window of 600, so the earlier failures no longer count for Ann or for the
  // address.
  now_ += 601;
  EXPECT_EQ(Post("/login", Account("Ann", "Ann password")).status, 200U);

  // One address trying many names, each only once or twice.
  for (int i = 0; i < 6; ++i) {
    // Six names with one failure each stay below the limit of 3 per account but use up the 6 of
    // the address. The login just before succeeded and took none of them, or the sixth guess would
    // already get 429.
    EXPECT_EQ(Post("/login", Account("guess" + std::to_string(i), "password")).status, 401U);
  }
  // Ann has no failures in this window; she is refused because she shares the address.
  EXPECT_EQ(Post("/login", Account("Ann", "Ann password")).status, 429U);
}

TEST_P(SocialServerTest, BadRequestsAreRefusedWithAReason) {
  const auto ann = SignUp("Ann");
  const auto bob = SignUp("Bob");
  // Bodies are written as text to control them exactly. Several rows sit right at a bound: a name
  // of 25 letters, a password of 7 characters where the other rows use 8, a score of
  // 9223372036854775808, one more than a signed 64-bit number holds, and limits of 0 and 101.
  // Bob's id without quotes is refused for its JSON type alone.
  const struct {
    const char* name;
    HttpCall call;
    unsigned status;
  } cases[] = {
      {"name taken", PostCall("/accounts", R"({"name":"Ann","password":"12345678"})"), 409},
      {"empty name", PostCall("/accounts", R"({"name":"","password":"12345678"})"), 400},
      {"name with markup", PostCall("/accounts", R"({"name":"<b>Al</b>","password":"12345678"})"),
       400},
      {"name too long",
       PostCall("/accounts", R"({"name":"abcdefghijklmnopqrstuvwxy","password":"12345678"})"), 400},
      {"short password", PostCall("/accounts", R"({"name":"Carl","password":"1234567"})"), 400},
      {"not json", PostCall("/login", "name=Ann"), 400},
      {"befriend self", PostCall("/me/friends", R"({"id":")" + ann.id + R"("})", ann.token), 400},
      {"befriend nobody", PostCall("/me/friends", R"({"id":"999"})", ann.token), 404},
      {"id as a number", PostCall("/me/friends", R"({"id":)" + bob.id + "}", ann.token), 400},
      {"room id of letters",
       PostCall("/me/invitations", R"({"to":")" + bob.id + R"(","room_id":"abc"})", ann.token),
       400},
      {"room id of ten digits",
       PostCall("/me/invitations", R"({"to":")" + bob.id + R"(","room_id":"1234567890"})",
                ann.token),
       400},
      {"negative score", PostCall("/scores", R"({"board":"coins","score":-1})", ann.token), 400},
      {"score over 64 bits",
       PostCall("/scores", R"({"board":"coins","score":9223372036854775808})", ann.token), 400},
      {"unknown board", PostCall("/scores", R"({"board":"wins","score":1})", ann.token), 400},
      {"no such leaderboard", {.target = "/leaderboards/wins", .token = ann.token}, 404},
      {"no rows", {.target = "/leaderboards/coins?limit=0", .token = ann.token}, 400},
      {"too many rows", {.target = "/leaderboards/coins?limit=101", .token = ann.token}, 400},
      {"no such name", {.target = "/users?name=Nobody", .token = ann.token}, 404},
      {"no such invitation", PostCall("/invitations/x/accept", "", ann.token), 404},
      {"wrong method", {.method = "DELETE", .target = "/me/friends", .token = ann.token}, 405},
      {"no such path", {.target = "/me/secrets", .token = ann.token}, 404},
  };
  for (const auto& c : cases) {
    const auto reply = Call(c.call);
    EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body;
    // A body that is not JSON parses to a discarded value, for which contains is false, so such an
    // answer fails the check without throwing.
    EXPECT_TRUE(reply.Json().contains("error")) << c.name;
  }
  // The refused second sign-up as Ann has not taken the name from its first owner.
  EXPECT_EQ(Get("/users?name=Ann", bob.token).Json()["id"], ann.id);
}

// Runs each case once per database, with names that end in /Sqlite or /Postgres, so a test filter
// can pick one.
INSTANTIATE_TEST_SUITE_P(Databases, SocialServerTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& backend) {
                           return ::testing::PrintToString(backend.param);
                         });

}  // namespace
}  // namespace server
