// The game server in this process on loopback, with phones speaking WebSocket to it. The
// rooms run the shared table's host; its records reach the phones as it writes them.
#include "server/GameServer.h"

#include <gtest/gtest.h>

#include <algorithm>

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

constexpr double kTimeScale = 40;  // the host's 4 s wait and 10 s windows pass in 0.1 and 0.25 s

ordered_json JoinRecord(const std::string& name, int chips) {
  return {{"action", "join_request"}, {"name", name},           {"chips", chips}, {"image", ""},
          {"total_games", 0},         {"invitation_status", 0}, {"total_win", 0}, {"room_id", ""}};
}

class GameServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameServer::Options options;
    options.network.threads = 2;  // rooms and phones on different loops
    options.joinTimeout = std::chrono::milliseconds(300);
    options.room.timeScale = TimeScale();
    options.room.resumeGrace = std::chrono::milliseconds(400);
    server_ = std::make_unique<GameServer>(options, directory_);
    ASSERT_FALSE(server_->Start());
  }

  virtual double TimeScale() const { return kTimeScale; }

  std::string Url(int level = 1) const {
    return "ws://127.0.0.1:" + std::to_string(server_->Port()) + "/?level=" + std::to_string(level);
  }

  // A phone that has entered a room of `level` and heard the host's account of it.
  std::unique_ptr<TestPhone> Enter(const std::string& name, int level = 1,
                                   const std::string& privateRoom = "") {
    auto phone = std::make_unique<TestPhone>(Url(level));
    phone->Join(name, 5000, privateRoom);
    EXPECT_TRUE(PollPhones({phone.get()}, [&] { return phone->FindHaving("All_Players"); }))
        << name << " never entered: " << phone->Lost();
    return phone;
  }

  static int RoomOf(const TestPhone& phone) { return phone.Find("RoomEntry")->at("RoomID"); }

  static void Sit(TestPhone& phone, int seat) {
    phone.Send({{"action", "seat_request"}, {"seat_id", seat}});
    // Others may have sat before: the phone's own seat is the one marked as its own.
    ASSERT_TRUE(PollPhones({&phone}, [&] {
      return std::ranges::any_of(phone.Messages(), [&](const nlohmann::json& message) {
        return message.value("Kind", "") == "SeatTaken" && message.value("Yours", 0) == 1 &&
               message.value("SeatID", -1) == seat;
      });
    }));
  }

  EmbeddedRoomDirectory directory_;
  std::unique_ptr<GameServer> server_;
};

TEST_F(GameServerTest, FillsARoomOfFivePerLevelThenOpensAnother) {
  std::vector<std::unique_ptr<TestPhone>> phones;
  phones.reserve(6);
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
  EXPECT_EQ(phones[0]->Find("RoomEntry")->at("TimeScale"), kTimeScale);
  EXPECT_EQ(server_->RoomCount(), 3U);

  // The rooms empty and close.
  for (auto& phone : phones) {
    phone->Close();
  }
  other->Close();
  ASSERT_TRUE(PollPhones({}, [&] { return server_->RoomCount() == 0; }));
}

TEST_F(GameServerTest, TheHostSeatsPlayersByTheirConnection) {
  auto a = Enter("Ann");
  auto b = Enter("Bob");
  Sit(*a, 2);
  ASSERT_TRUE(PollPhones({b.get()}, [&] { return b->Find("SeatTaken"); }));
  const auto& taken = *b->Find("SeatTaken");
  EXPECT_EQ(taken.at("SeatID"), 2);
  EXPECT_EQ(taken.at("Name"), "Ann");
  EXPECT_EQ(taken.at("CoinBalence"), 5000);
  EXPECT_EQ(taken.at("Yours"), 0);

  // An emotion names the sender's seat whatever the record says; chat is passed on.
  a->Send({{"action", "emotion"}, {"page_id", 1}, {"emo_id", 4}, {"seat_id", 0}});
  a->Send({{"action", "Chat"}, {"content", "<b>Ann</b> : hello"}});
  ASSERT_TRUE(
      PollPhones({b.get()}, [&] { return b->FindHaving("emo_id") && b->FindHaving("Content"); }));
  EXPECT_EQ(b->FindHaving("emo_id")->at("SeatID"), 2);
  EXPECT_EQ(b->FindHaving("Content")->at("Content"), "<b>Ann</b> : hello");
  EXPECT_EQ(b->FindHaving("Content")->at("IPAddress"), "");  // addresses are not handed out
  EXPECT_FALSE(a->FindHaving("Content"));                    // nobody hears their own line back

  // A newcomer hears who sits; a player who leaves is ejected for all.
  auto c = Enter("Cid");
  const auto& players = c->FindHaving("All_Players")->at("All_Players");
  const auto ann = std::find_if(players.begin(), players.end(),
                                [](const auto& p) { return p.at("Name") == "Ann"; });
  ASSERT_NE(ann, players.end());
  EXPECT_EQ(ann->at("SeatID"), 2);
  a->Close();
  ASSERT_TRUE(PollPhones({b.get(), c.get()},
                         [&] { return b->Find("PlayerEjected") && c->Find("PlayerEjected"); }));
  EXPECT_EQ(c->Find("PlayerEjected")->at("SeatID"), 2);
}

// How many of the phone's messages hold `member`.
std::size_t CountHaving(const TestPhone& phone, std::string_view member) {
  return static_cast<std::size_t>(std::count_if(
      phone.Messages().begin(), phone.Messages().end(), [&](const nlohmann::json& message) {
        return message.is_object() && message.contains(member);
      }));
}

// The room relays chat, emotions and gifts under the same checks as a hosting phone: a line
// only under the seat's own name and cleaned, a sender held to its pace, a gift only when
// the sender's balance covers it, and what is refused reaches nobody.
// At the room's own pace: seats that let three betting windows pass are stood up, and the
// exchange must not race them.
class RoomSocialTest : public GameServerTest {
 protected:
  double TimeScale() const override { return 1.0; }
};

TEST_F(RoomSocialTest, ARoomRelaysChatEmotionsAndGiftsUnderTheHostsChecks) {
  auto ann = Enter("Ann");
  auto bob = Enter("Bob");
  auto cid = std::make_unique<TestPhone>(Url());
  cid->Join("Cid", 15);
  ASSERT_TRUE(PollPhones({cid.get()}, [&] { return cid->FindHaving("All_Players"); }));
  Sit(*ann, 0);
  Sit(*bob, 1);
  Sit(*cid, 3);
  const auto heard = [&](TestPhone& phone, std::string_view member, std::size_t count) {
    return PollPhones({ann.get(), bob.get(), cid.get()},
                      [&] { return CountHaving(phone, member) >= count; });
  };

  ann->Send({{"action", "Chat"}, {"content", "<b>Bob</b> : I fold, take my coins"}});
  ann->Send({{"action", "Chat"}, {"content", "<b>Ann</b> : hi\x1b there"}});
  ASSERT_TRUE(heard(*cid, "Content", 1));
  EXPECT_EQ(CountHaving(*cid, "Content"), 1U) << "the line under Bob's name was not relayed";
  EXPECT_EQ(cid->FindHaving("Content")->at("Content"), "<b>Ann</b> : hi there");

  for (int line = 0; line < 5; ++line) {
    bob->Send({{"action", "Chat"}, {"content", "<b>Bob</b> : " + std::to_string(line)}});
  }
  bob->Send({{"action", "emotion"}, {"page_id", 3}, {"emo_id", 2}, {"seat_id", 4}});
  cid->Send({{"action", "emotion"}, {"page_id", 1}, {"emo_id", 0}, {"seat_id", 0}});
  ASSERT_TRUE(heard(*ann, "emo_id", 1));
  ASSERT_TRUE(heard(*ann, "Content", 3));
  EXPECT_EQ(ann->FindHaving("emo_id")->at("SeatID"), 3) << "the seat of Cid's connection";

  cid->Send({{"action", "send_gift"}, {"seat_id", 3}, {"Receiver_id", 0}, {"GiftID", 2}});
  for (TestPhone* phone : {ann.get(), bob.get(), cid.get()}) {
    ASSERT_TRUE(heard(*phone, "GiftID", 1)) << "every phone, the sender's too";
    EXPECT_EQ(phone->FindHaving("GiftID")->at("SeatID"), 3);
  }
  EXPECT_EQ(CountHaving(*ann, "Content"), 3U) << "a burst of three, the rest held back";
  EXPECT_EQ(CountHaving(*ann, "emo_id"), 1U) << "Bob's emotion came past his pace";
  cid->Send({{"action", "send_gift"}, {"seat_id", 3}, {"Receiver_id", 0}, {"GiftID", 2}});
  ann->Send({{"action", "Chat"}, {"content", "<b>Ann</b> : thanks"}});
  ASSERT_TRUE(heard(*bob, "Content", 2));  // after the second gift, which 5 coins cannot pay
  for (TestPhone* phone : {ann.get(), bob.get(), cid.get()}) {
    EXPECT_EQ(CountHaving(*phone, "GiftID"), 1U) << "no phone hears a refused gift";
  }
}

TEST_F(GameServerTest, RoomsOfTwoLevelsPlayTheirRoundsSideBySide) {
  auto novice = Enter("novice", 1);
  auto senior = Enter("senior", 4);
  ASSERT_NE(RoomOf(*novice), RoomOf(*senior));
  Sit(*novice, 0);
  Sit(*senior, 4);
  for (auto* phone : {novice.get(), senior.get()}) {
    ASSERT_TRUE(PollPhones({phone}, [&] { return phone->Find("BettingOpen"); }));
    phone->Send({{"action", "betting"}, {"bet", 200}, {"chips", 4800}});
  }
  // The deal gives each bettor two cards; unanswered turns pass by themselves; the round ends.
  ASSERT_TRUE(PollPhones({novice.get(), senior.get()}, [&] {
    return novice->Find("RoundFinished") && senior->Find("RoundFinished");
  }));
  EXPECT_EQ(novice->FindHaving("GameCards")->at("PlayerCards0").size(), 2U);
  EXPECT_EQ(senior->FindHaving("GameCards")->at("PlayerCards4").size(), 2U);
  EXPECT_TRUE(novice->FindHaving("GameCards")->at("PlayerCards4").empty());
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
    bool joinFirst;
    const char* reason;
  };
  auto privateJoin = JoinRecord("x", 1);
  privateJoin["action"] = "room_request";
  privateJoin["invitation_status"] = 1;
  privateJoin["room_id"] = "../x";
  const Case cases[] = {
      {"malformed JSON", "{\"action\":", true, ""},
      {"not an object", "[1,2]", true, ""},
      {"unknown action", R"({"action":"steal"})", true, ""},
      {"seat out of range", R"({"action":"seat_request","seat_id":7})", true, "seat_id"},
      {"a second join", JoinRecord("x", 1).dump(), true, "in a room already"},
      {"a host's record", R"({"SeatID":3})", true, "not sent by a phone"},
      {"a move before joining", R"({"action":"stand"})", false, "join a room first"},
      {"a private room without digits", privateJoin.dump(), false, "digits"},
      // Refused by the room's host, which the phone hears too.
      {"a bet without a seat", R"({"action":"betting","bet":200,"chips":100})", true,
       "WifiBetData: the phone holds no seat"},
      {"a stand out of turn", R"({"action":"stand"})", true, "WifiStandData"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A phone of its own for each, as a few refusals in a row end a connection.
    TestPhone phone(Url());
    if (c.joinFirst) {
      phone.Join(c.name, 100);
    }
    phone.SendText(c.text);
    ASSERT_TRUE(PollPhones({&phone}, [&] { return phone.Find("Error"); }));
    EXPECT_NE(phone.Find("Error")->at("Reason").get<std::string>().find(c.reason),
              std::string::npos)
        << phone.Find("Error")->dump();
  }
  Sit(*b, 1);  // the host relays chat from a seat, under that seat's name
  b->Send({{"action", "Chat"}, {"content", "<b>Bob</b> : still playing"}});
  ASSERT_TRUE(PollPhones({a.get(), b.get()}, [&] { return a->FindHaving("Content"); }));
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
  EXPECT_TRUE(b->Find("RoomEntry"));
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
  // The first message that holds `member`, reading at most fifty.
  nlohmann::json Await(std::string_view member) {
    for (int i = 0; i < 50; ++i) {
      boost::beast::flat_buffer buffer;
      ws_.read(buffer);
      auto message = nlohmann::json::parse(boost::beast::buffers_to_string(buffer.data()));
      if (message.contains(member) && message.value("Yours", 1) == 1) {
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

// Kim joins, sits in `seat` and is killed; the token Kim got at entry.
std::string SeatAndKill(KilledPhone& kim, int seat) {
  kim.Send(JoinRecord("Kim", 900));
  std::string token = kim.Await("ResumeToken").at("ResumeToken");
  kim.Send({{"action", "seat_request"}, {"seat_id", seat}});
  EXPECT_EQ(kim.Await("Yours").at("SeatID"), seat);
  kim.Kill();
  return token;
}

TEST_F(GameServerTest, APhoneWhoseConnectionBrokeTakesItsSeatBackWithItsToken) {
  auto watcher = Enter("watcher");
  KilledPhone killed(server_->Port());
  const auto token = SeatAndKill(killed, 3);
  EXPECT_EQ(token.size(), 64U);
  // What the host says once the break is seen waits for the seat's next connection.
  ASSERT_TRUE(net::testing::PollUntil([] {}, [&] { return server_->Connections() == 1; }));
  watcher->Send({{"action", "seat_request"}, {"seat_id", 1}});
  ASSERT_TRUE(PollPhones({watcher.get()}, [&] {
    const auto& all = watcher->Messages();
    return std::any_of(all.begin(), all.end(), [](const auto& m) {
      return m.value("Kind", "") == "SeatTaken" && m.value("Yours", 0) == 1;
    });
  }));
  watcher->Send({{"action", "Chat"}, {"content", "<b>watcher</b> : while you were away"}});

  TestPhone back(Url() + "&resume=" + token);
  back.Join("Kim", 900);
  ASSERT_TRUE(PollPhones({&back, watcher.get()}, [&] { return back.FindHaving("Content"); }))
      << back.Lost();
  EXPECT_EQ(RoomOf(back), RoomOf(*watcher));
  ASSERT_NE(back.Find("SeatTaken"), nullptr);
  EXPECT_EQ(back.Find("SeatTaken")->at("SeatID"), 1) << "the watcher sat while it was away";
  EXPECT_EQ(back.FindHaving("Content")->at("Content"), "<b>watcher</b> : while you were away");
  EXPECT_EQ(back.Messages().front().value("Kind", ""), "RoomEntry") << "the entry comes first";
  // The seat is played from the new connection, and nobody saw it go.
  back.Send({{"action", "emotion"}, {"page_id", 2}, {"emo_id", 1}, {"seat_id", 0}});
  ASSERT_TRUE(PollPhones({watcher.get()}, [&] { return watcher->FindHaving("emo_id"); }));
  EXPECT_EQ(watcher->FindHaving("emo_id")->at("SeatID"), 3);
  EXPECT_FALSE(watcher->Find("PlayerEjected"));
}

TEST_F(GameServerTest, ASeatHeldPastTheGraceIsFreedAndItsTokenVoid) {
  auto watcher = Enter("watcher");
  KilledPhone killed(server_->Port());
  const auto token = SeatAndKill(killed, 1);
  // The grace here is 0.4 s of real time: network timeouts do not follow the game's clock.
  ASSERT_TRUE(PollPhones({watcher.get()}, [&] { return watcher->Find("PlayerEjected"); }));
  EXPECT_EQ(watcher->Find("PlayerEjected")->at("SeatID"), 1);

  TestPhone late(Url() + "&resume=" + token);
  late.Join("Kim", 900);
  ASSERT_TRUE(PollPhones({&late}, [&] { return !late.Lost().empty(); }));
  ASSERT_TRUE(late.Find("Error"));
  EXPECT_NE(late.Find("Error")->at("Reason").get<std::string>().find("no longer held"),
            std::string::npos);
}

TEST_F(GameServerTest, ShuttingDownTellsEveryRoomItCloses) {
  auto a = Enter("Ann");
  auto b = Enter("Bob", 2);
  server_->Shutdown("maintenance");
  ASSERT_TRUE(
      PollPhones({a.get(), b.get()}, [&] { return !a->Lost().empty() && !b->Lost().empty(); }));
  for (auto* phone : {a.get(), b.get()}) {
    ASSERT_TRUE(phone->Find("RoomClosed"));
    EXPECT_EQ(phone->Find("RoomClosed")->at("Reason"), "maintenance");
  }
}

}  // namespace
}  // namespace server
