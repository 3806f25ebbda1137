// The game server in this process on loopback, with phones speaking WebSocket to it.
#include "server/GameServer.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "server/EmbeddedRoomDirectory.h"
#include "server/TestPhone.h"

namespace server {
namespace {

using nlohmann::ordered_json;
using testing::PollPhones;
using testing::TestPhone;

class GameServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameServer::Options options;
    options.network.threads = 2;  // rooms and phones on different loops
    options.joinTimeout = std::chrono::milliseconds(300);
    options.room.timeScale = 4;
    options.room.resumeGrace = std::chrono::milliseconds(400);
    server_ = std::make_unique<GameServer>(options, directory_);
    ASSERT_FALSE(server_->Start());
  }

  std::string Url(int level = 1) const {
    return "ws://127.0.0.1:" + std::to_string(server_->Port()) + "/?level=" + std::to_string(level);
  }

  // A phone that has entered a room of `level`.
  std::unique_ptr<TestPhone> Enter(const std::string& name, int level = 1,
                                   const std::string& privateRoom = "") {
    auto phone = std::make_unique<TestPhone>(Url(level));
    phone->Join(name, 5000, privateRoom);
    EXPECT_TRUE(PollPhones({phone.get()}, [&] { return phone->Find("room_entry"); }))
        << name << " never entered: " << phone->Lost();
    return phone;
  }

  static int RoomOf(const TestPhone& phone) { return phone.Find("room_entry")->at("RoomID"); }

  EmbeddedRoomDirectory directory_;
  std::unique_ptr<GameServer> server_;
};

TEST_F(GameServerTest, FillsARoomOfFivePerLevelThenOpensAnother) {
  std::vector<std::unique_ptr<TestPhone>> phones;
  for (int i = 0; i < 6; ++i) {
    phones.push_back(Enter("p" + std::to_string(i)));
  }
  auto other = Enter("level three", 3);
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(RoomOf(*phones[i]), RoomOf(*phones[0]));
  }
  EXPECT_NE(RoomOf(*phones[5]), RoomOf(*phones[0]));
  EXPECT_NE(RoomOf(*other), RoomOf(*phones[0]));
  EXPECT_NE(RoomOf(*other), RoomOf(*phones[5]));
  EXPECT_EQ(phones[0]->Find("room_entry")->at("TimeScale"), 4.0);
  EXPECT_EQ(server_->RoomCount(), 3U);

  // The rooms empty and close; a newcomer opens a fresh one.
  for (auto& phone : phones) {
    phone->Close();
  }
  other->Close();
  ASSERT_TRUE(PollPhones({}, [&] { return server_->RoomCount() == 0; }));
}

TEST_F(GameServerTest, SeatsComeFromTheConnectionAndEveryoneHearsOfThem) {
  auto a = Enter("Ann");
  auto b = Enter("Bob");
  a->Send({{"action", "seat_request"}, {"seat_id", 2}});
  ASSERT_TRUE(PollPhones({a.get(), b.get()},
                         [&] { return a->Find("seat_granted") && b->Find("player_joined"); }));
  EXPECT_EQ(a->Find("seat_granted")->at("SeatID"), 2);
  const auto& joined = b->Find("player_joined")->at("Player");
  EXPECT_EQ(joined.at("SeatID"), 2);
  EXPECT_EQ(joined.at("Name"), "Ann");
  EXPECT_EQ(joined.at("CoinBalence"), 5000);
  EXPECT_EQ(joined.at("IPAddress"), "");

  // The seat is taken; an emotion names the sender's seat whatever the record says.
  b->Send({{"action", "seat_request"}, {"seat_id", 2}});
  a->Send({{"action", "emotion"}, {"page_id", 1}, {"emo_id", 4}, {"seat_id", 0}});
  a->Send({{"action", "Chat"}, {"content", "hello"}});
  ASSERT_TRUE(PollPhones({a.get(), b.get()}, [&] {
    return b->Find("error") && b->Find("emotion") && b->Find("chat");
  }));
  EXPECT_NE(b->Find("error")->at("Reason").get<std::string>().find("taken"), std::string::npos);
  EXPECT_EQ(b->Find("emotion")->at("SeatID"), 2);
  EXPECT_EQ(b->Find("chat")->at("content"), "hello");
  EXPECT_FALSE(a->Find("chat"));  // nobody hears their own line back

  // A newcomer sees who sits; a player who leaves frees the seat for all.
  auto c = Enter("Cid");
  const auto& players = c->Find("room_entry")->at("Players");
  ASSERT_EQ(players.size(), 1U);
  EXPECT_EQ(players[0].at("Name"), "Ann");
  a->Close();
  ASSERT_TRUE(PollPhones({b.get(), c.get()},
                         [&] { return b->Find("player_stood") && c->Find("player_stood"); }));
  EXPECT_EQ(c->Find("player_stood")->at("SeatID"), 2);
}

TEST_F(GameServerTest, APrivateRoomIsFoundByItsId) {
  auto host = Enter("host", 1, "4242");
  auto friendOfHost = Enter("friend", 1, "4242");
  auto stranger = Enter("stranger");
  EXPECT_EQ(RoomOf(*host), 4242);
  EXPECT_EQ(RoomOf(*friendOfHost), 4242);
  EXPECT_NE(RoomOf(*stranger), 4242);
}

TEST_F(GameServerTest, RefusesBadInputAndTheRoomPlaysOn) {
  auto a = Enter("Ann");
  auto b = Enter("Bob");
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"malformed JSON", "{\"action\":", "not JSON"},
      {"not an object", "[1,2]", "object"},
      {"unknown action", R"({"action":"steal"})", "unknown action"},
      {"seat out of range", R"({"action":"seat_request","seat_id":7})", "seat_id"},
      {"second join",
       R"({"action":"join_request","name":"x","chips":1,"image":"","total_games":0,"invitation_status":0,"total_win":0,"room_id":""})",
       "already"},
      {"emotion without a seat", R"({"action":"emotion","page_id":1,"emo_id":1,"seat_id":1})",
       "seat"},
      {"private room without digits",
       R"({"action":"room_request","name":"x","chips":1,"image":"","total_games":0,"invitation_status":1,"total_win":0,"room_id":"../x"})",
       "digits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A phone of its own for each, as a few refusals in a row end a connection.
    TestPhone phone(Url());
    if (std::string_view(c.name) != "private room without digits") {
      phone.Join(c.name, 100);
    }
    phone.SendText(c.text);
    ASSERT_TRUE(PollPhones({&phone}, [&] { return phone.Find("error"); }));
    EXPECT_NE(phone.Find("error")->at("Reason").get<std::string>().find(c.reason),
              std::string::npos)
        << phone.Find("error")->dump();
  }
  b->Send({{"action", "Chat"}, {"content", "still playing"}});
  ASSERT_TRUE(PollPhones({a.get(), b.get()}, [&] { return a->Find("chat"); }));
  EXPECT_TRUE(a->Lost().empty());
}

TEST_F(GameServerTest, EndsAPhoneThatKeepsSendingRefusedRecords) {
  auto a = Enter("Ann");
  for (int i = 0; i < 10; ++i) {
    a->SendText("nonsense");
  }
  ASSERT_TRUE(PollPhones({a.get()}, [&] { return !a->Lost().empty(); }));
  EXPECT_NE(a->Lost().find("too many refused"), std::string::npos) << a->Lost();
  auto b = Enter("Bob");
  EXPECT_TRUE(b->Find("room_entry"));
}

TEST_F(GameServerTest, LetsGoOfPhonesThatDoNotJoinProperly) {
  TestPhone silent(Url());
  TestPhone badLevel("ws://127.0.0.1:" + std::to_string(server_->Port()) + "/?level=9");
  ASSERT_TRUE(PollPhones({&silent, &badLevel},
                         [&] { return !silent.Lost().empty() && !badLevel.Lost().empty(); }));
  EXPECT_NE(silent.Lost().find("no join request in time"), std::string::npos) << silent.Lost();
  EXPECT_NE(badLevel.Lost().find("table level"), std::string::npos) << badLevel.Lost();
}

// A phone whose connection dies without a word (its process killed): a blocking Beast client
// whose socket is shut under it.
class KilledPhone {
 public:
  explicit KilledPhone(std::uint16_t port) : ws_(io_) {
    ws_.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port});
    ws_.handshake("127.0.0.1", "/?level=1");
  }
  void Send(const ordered_json& record) { ws_.write(boost::asio::buffer(record.dump())); }
  nlohmann::json Await(std::string_view kind) {
    for (int i = 0; i < 20; ++i) {
      boost::beast::flat_buffer buffer;
      ws_.read(buffer);
      auto message = nlohmann::json::parse(boost::beast::buffers_to_string(buffer.data()));
      if (message.value("Kind", "") == kind) {
        return message;
      }
    }
    return {};
  }
  void Kill() { ws_.next_layer().close(); }

 private:
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_;
};

TEST_F(GameServerTest, APhoneWhoseConnectionBrokeTakesItsSeatBackWithItsToken) {
  auto watcher = Enter("watcher");
  KilledPhone killed(server_->Port());
  killed.Send({{"action", "join_request"},
               {"name", "Kim"},
               {"chips", 900},
               {"image", ""},
               {"total_games", 0},
               {"invitation_status", 0},
               {"total_win", 0},
               {"room_id", ""}});
  const std::string token = killed.Await("room_entry").at("ResumeToken");
  EXPECT_EQ(token.size(), 64U);
  killed.Send({{"action", "seat_request"}, {"seat_id", 3}});
  EXPECT_EQ(killed.Await("seat_granted").at("SeatID"), 3);
  killed.Kill();

  TestPhone back(Url() + "&resume=" + token);
  back.Join("Kim", 900);
  ASSERT_TRUE(PollPhones({&back, watcher.get()}, [&] { return back.Find("seat_granted"); }))
      << back.Lost();
  EXPECT_EQ(back.Find("seat_granted")->at("SeatID"), 3);
  EXPECT_EQ(RoomOf(back), RoomOf(*watcher));
  EXPECT_FALSE(watcher->Find("player_stood"));
  // The seat is played from the new connection.
  back.Send({{"action", "emotion"}, {"page_id", 2}, {"emo_id", 1}, {"seat_id", 0}});
  ASSERT_TRUE(PollPhones({watcher.get()}, [&] { return watcher->Find("emotion"); }));
  EXPECT_EQ(watcher->Find("emotion")->at("SeatID"), 3);
}

TEST_F(GameServerTest, ASeatHeldPastTheGraceIsFreedAndItsTokenVoid) {
  auto watcher = Enter("watcher");
  KilledPhone killed(server_->Port());
  killed.Send({{"action", "join_request"},
               {"name", "Kim"},
               {"chips", 900},
               {"image", ""},
               {"total_games", 0},
               {"invitation_status", 0},
               {"total_win", 0},
               {"room_id", ""}});
  const std::string token = killed.Await("room_entry").at("ResumeToken");
  killed.Send({{"action", "seat_request"}, {"seat_id", 1}});
  killed.Await("seat_granted");
  killed.Kill();
  // The grace here is 0.4 s of real time: network timeouts do not follow the game's clock.
  ASSERT_TRUE(PollPhones({watcher.get()}, [&] { return watcher->Find("player_stood"); }));
  EXPECT_EQ(watcher->Find("player_stood")->at("SeatID"), 1);

  TestPhone late(Url() + "&resume=" + token);
  late.Join("Kim", 900);
  ASSERT_TRUE(PollPhones({&late}, [&] { return !late.Lost().empty(); }));
  ASSERT_TRUE(late.Find("error"));
  EXPECT_NE(late.Find("error")->at("Reason").get<std::string>().find("no longer held"),
            std::string::npos);
}

TEST_F(GameServerTest, ShuttingDownTellsEveryRoomItCloses) {
  auto a = Enter("Ann");
  auto b = Enter("Bob", 2);
  server_->Shutdown("maintenance");
  ASSERT_TRUE(
      PollPhones({a.get(), b.get()}, [&] { return !a->Lost().empty() && !b->Lost().empty(); }));
  for (auto* phone : {a.get(), b.get()}) {
    ASSERT_TRUE(phone->Find("room_closed"));
    EXPECT_EQ(phone->Find("room_closed")->at("Reason"), "maintenance");
  }
}

}  // namespace
}  // namespace server
