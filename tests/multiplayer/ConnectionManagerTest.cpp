// The dispatcher of a real multiplayer table scene: in a local-network room every action of
// the local player reaches the host as the local-network record with the player's seat; in
// an online room it reaches the game server as the online record the session composes, in
// the order composed, and a gift the server refuses gives back the price its sending held.
// The test stands in for the host and for the server, over in-process hubs, and keeps every
// text they receive.
#include "multiplayer/ConnectionManager.h"

#include "core/GameData.h"
#include "engine/GameObject.h"
#include "multiplayer/RecordText.h"
#include "multiplayer/WebsocketManager.h"
#include "multiplayer/WifiNetworkManager.h"
#include "net/InProcessHub.h"
#include "scenes/MultiplayerTableScene.h"
#include "social/GiftPopup.h"
#include "social/GiftRules.h"
#include "social/PlayerGift.h"
#include "table/CardPlayer.h"
#include "table/PlayerManager.h"
#include "table/ScoreController.h"

#include "table/FairRoundCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace multiplayer::testing {
namespace {

constexpr int kSeat = 3;
constexpr double kFrame = 1.0 / 60.0;

// The far end of a phone's connection: keeps what the phone sends and answers with records.
struct FarEnd {
  net::InProcessHub hub;
  net::PeerId phone = 0;
  std::vector<std::string> texts;

  FarEnd() {
    hub.Start({[this](net::PeerId peer, std::string_view) { phone = peer; },
               [this](net::PeerId, std::string_view text) { texts.emplace_back(text); },
               {}});
  }
  void Answer(const auto& record) { hub.Send(phone, WriteRecord(record)); }
  std::vector<std::string> Take() { return std::exchange(texts, {}); }
};

// One local action through the dispatcher, with what the server and the host must get.
struct DispatchCase {
  const char* name;
  std::function<void(ConnectionManager&)> act;
  const char* onlineText;              // exactly, in order; nullptr: nothing is sent
  std::vector<const char*> hostHears;  // the records' names, in order
  bool carriesTheSeat;                 // the host's records name the local player's seat
};

std::vector<DispatchCase> Cases() {
  return {
      {"sit",
       [](ConnectionManager& c) { c.OnPlayerSit(kSeat); },
       R"({"action":"seat_request","seat_id":3})",
       {"WifiSeatData"},
       true},
      {"bet",
       [](ConnectionManager& c) { c.OnPlayerBet(200, 4800); },
       R"({"action":"betting","bet":200,"chips":4800})",
       {"ClientSeed", "WifiBetData"},
       true},
      {"hit",
       [](ConnectionManager& c) { c.OnPlayerHit("hit1", 17, 1); },
       R"({"action":"hit1","card":17,"TurnOver":1})",
       {"WifiHitData"},
       true},
      {"split",
       [](ConnectionManager& c) { c.OnPlayerSplit(5, 9); },
       R"({"action":"split","card1":5,"card2":9})",
       {"WifiSplitData"},
       true},
      {"double",
       [](ConnectionManager& c) { c.OnPlayerDouble("double2", 30); },
       R"({"action":"double2","card":30})",
       {"WifiDoubleData"},
       true},
      {"stand",
       [](ConnectionManager& c) { c.OnPlayerStand(); },
       R"({"action":"stand"})",
       {"WifiStandData"},
       true},
      {"stand of the first split hand",
       [](ConnectionManager& c) { c.OnPlayerStand(0); },
       R"({"action":"stand1"})",
       {"WifiStandData"},
       true},
      {"hand change",
       [](ConnectionManager& c) { c.OnHandChanged(1); },
       R"({"action":"hand_change","HandIndex":1})",
       {},
       false},
      {"insurance taken",
       [](ConnectionManager& c) { c.SendInsurenceStatus(1); },
       R"({"action":"insurance_accepted","InsurenceStatus":1})",
       {"InsurenceData"},
       false},
      {"insurance refused",
       [](ConnectionManager& c) { c.SendInsurenceStatus(0); },
       R"({"action":"insurance_rejected","InsurenceStatus":0})",
       {"InsurenceData"},
       false},
      {"leaving the seat",
       [](ConnectionManager& c) { c.PlayerStood(); },
       R"({"action":"player_stood"})",
       {"WifiStoodData"},
       true},
      {"emotion",
       [](ConnectionManager& c) { c.SendEmotion(2, 3, kSeat); },
       R"({"action":"emotion","page_id":2,"emo_id":3,"seat_id":3})",
       {"WifiEmotionData"},
       true},
      {"chat",
       [](ConnectionManager& c) { c.SendChat("<b>Me</b> : hi"); },
       R"({"action":"Chat","content":"<b>Me</b> : hi"})",
       {"WifiChatData"},
       false},
      // The host checks bets against the balances it hears, so they reach it too.
      {"balance",
       [](ConnectionManager& c) { c.SendBalance(4600); },
       R"({"action":"balance","chips":4600})",
       {"WifiBalenceData"},
       false},
      {"gift",
       [](ConnectionManager& c) { c.SendGift(kSeat, 1, 2); },
       R"({"action":"send_gift","seat_id":3,"Receiver_id":1,"GiftID":2})",
       {"WifiGiftData"},
       true},
  };
}

std::string NameOf(const AnyRecord& record) {
  return std::visit([](const auto& r) { return std::string(r.kName); }, record);
}

int SeatOf(const AnyRecord& record) {
  return std::visit(
      [](const auto& r) {
        if constexpr (requires { r.SeatID; }) {
          return r.SeatID;
        } else {
          return -2;
        }
      },
      record);
}

class ConnectionManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::GameData::ResetToInitialValues();
    core::GameData::SelectedLevelData = {100, 10000, core::LevelType::Novice};
    core::GameData::PlayerBalence = 5000;
    core::GameData::PlayerName = "Me";
    scenes::RegisterMultiplayerTable(engine);
  }
  void TearDown() override { core::GameData::ResetToInitialValues(); }

  ConnectionManager& Dispatcher() { return *engine.FindObjectOfType<ConnectionManager>(); }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      engine.Step(kFrame);
    }
  }

  // An online table whose session has opened its link to the server and sent its join record.
  void OpenOnlineTable() {
    engine.LoadFirstScene(scenes::kMultiplayerTable);
    engine.FindObjectOfType<WebsocketManager>()->UseLink(link.get());
    Frames(2);  // the scene starts and asks for its connection
    farEnd.hub.Poll();
    link->Poll();  // opened: the session sends the join record
    farEnd.hub.Poll();
  }

  FarEnd farEnd;  // the host or the server; outlives the engine, whose phone ends its link
  std::unique_ptr<net::Link> link = farEnd.hub.MakeLink("10.0.0.2");
  engine::Engine engine;
};

TEST_F(ConnectionManagerTest, InALocalNetworkRoomEveryActionReachesTheHostWithTheSeat) {
  FarEnd& host = farEnd;
  core::GameData::GamePlayWIthWifi = true;
  engine::GameObject& holder = engine.CreateObject("WifiNetworkManager");
  engine.DontDestroyOnLoad(holder);
  auto& wifi = holder.AddComponent<WifiNetworkManager>();
  wifi.Join(*link, wifi.GetUserProperties());
  engine.LoadFirstScene(scenes::kMultiplayerTable);
  const auto exchange = [&] {
    for (int pass = 0; pass < 2; ++pass) {
      host.hub.Poll();
      wifi.Poll();
      Frames(2);
    }
  };
  exchange();
  ASSERT_EQ(host.Take().size(), 1u) << "the phone announces itself";
  host.Answer(ExistingPlayersData{});
  host.Answer(SeatTaken{.SeatID = kSeat, .Name = "Me", .CoinBalence = 5000, .Yours = 1});
  exchange();
  const table::CardPlayer* me = table::PlayerManager::Reference()->OurPlayer.Get();
  ASSERT_NE(me, nullptr);
  ASSERT_EQ(me->SeatID, kSeat);

  for (const DispatchCase& row : Cases()) {
    SCOPED_TRACE(row.name);
    row.act(Dispatcher());
    exchange();
    std::vector<std::string> names;
    for (const std::string& text : host.Take()) {
      ReadResult read = ReadRecord(text);
      ASSERT_TRUE(read.record.has_value()) << read.refusal;
      names.push_back(NameOf(*read.record));
      if (row.carriesTheSeat && names.back() != "ClientSeed") {
        EXPECT_EQ(SeatOf(*read.record), kSeat) << text;
      }
    }
    EXPECT_EQ(names, std::vector<std::string>(row.hostHears.begin(), row.hostHears.end()));
  }
}

TEST_F(ConnectionManagerTest, OnlineEveryActionReachesTheServerAsComposedInOrder) {
  FarEnd& server = farEnd;
  OpenOnlineTable();
  ASSERT_EQ(server.Take(),
            std::vector<std::string>{
                R"({"action":"join_request","name":"Me","chips":5000,"image":"","total_games":0,)"
                R"("invitation_status":0,"total_win":0,"room_id":""})"});

  // The round's cards are drawn by the bettors' client seeds: the table's goes just before
  // its bet.
  const std::string seed = engine.FindObjectOfType<table::FairRoundCheck>()->ClientSeed();
  std::vector<std::string> expected;
  for (const DispatchCase& row : Cases()) {
    row.act(Dispatcher());
    if (std::string_view(row.onlineText).starts_with(R"({"action":"betting")")) {
      expected.push_back(R"({"Kind":"ClientSeed","Seed":")" + seed + R"("})");
    }
    expected.emplace_back(row.onlineText);
  }
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  expected.emplace_back(R"({"Action":"NoFocus"})");
  expected.emplace_back(R"({"Action":"YesFocus"})");
  server.hub.Poll();
  EXPECT_EQ(server.Take(), expected);
}

TEST_F(ConnectionManagerTest, OnlineARefusedGiftGivesBackThePriceItsSendingHeld) {
  FarEnd& server = farEnd;
  OpenOnlineTable();
  server.Answer(ExistingPlayersData{});
  server.Answer(SeatTaken{.SeatID = kSeat, .Name = "Me", .CoinBalence = 5000, .Yours = 1});
  server.Answer(SeatTaken{.SeatID = 1, .Name = "Bo", .CoinBalence = 9000});
  link->Poll();
  Frames(2);
  const table::CardPlayer* me = table::PlayerManager::Reference()->OurPlayer.Get();
  ASSERT_NE(me, nullptr);
  ASSERT_EQ(me->SeatID, kSeat);

  auto& gifts = *engine.FindObjectOfType<social::GiftPopup>(true);
  const auto send = [&] {
    gifts.ReciverId = 1;
    gifts.SetPopupStatusTo(true);
    gifts.PlayerGifts.at(0)->OnClick();
    gifts.SendGift();
  };
  send();
  EXPECT_EQ(me->ScoreCtrl->Available(), 5000 - social::kGiftPrice) << "held from the stakes";
  server.hub.Send(server.phone, R"({"Kind":"Error","Reason":"a seat_request is not now"})");
  link->Poll();
  Frames(2);
  EXPECT_EQ(me->ScoreCtrl->Available(), 5000 - social::kGiftPrice) << "another record's refusal";
  server.hub.Send(server.phone,
                  R"({"Kind":"Error","Reason":"WifiGiftData: the receiving seat is empty"})");
  link->Poll();
  Frames(2);
  EXPECT_EQ(me->ScoreCtrl->Available(), 5000) << "the refused gift's price is free again";
  EXPECT_EQ(me->ScoreCtrl->GetBalence(), 5000) << "and was never paid";
}

// The private-room request goes by the invitation alone, with or without a room's id.
TEST_F(ConnectionManagerTest, TheJoinRecordIsARoomRequestExactlyForAnInvitation) {
  const struct {
    int invitation;
    const char* action;
  } rows[] = {{1, "room_request"}, {0, "join_request"}, {2, "join_request"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.invitation);
    FarEnd server;
    std::unique_ptr<net::Link> sessionLink = server.hub.MakeLink("10.0.0.2");
    core::GameData::InvitationStatus = row.invitation;
    auto& session = engine.CreateObject("Session").AddComponent<WebsocketManager>();
    session.UseLink(sessionLink.get());
    session.ConnectionRequest();
    EXPECT_TRUE(session.connected);
    server.hub.Poll();
    sessionLink->Poll();
    server.hub.Poll();
    const std::vector<std::string> sent = server.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind(std::string(R"({"action":")") + row.action + "\"", 0), 0u) << sent[0];
    session.UseLink(nullptr);
  }
}

}  // namespace
}  // namespace multiplayer::testing
