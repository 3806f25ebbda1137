// The multiplayer table scene of a phone in online mode against the game server in this
// process on loopback: the session connects over WebSocket, joins, and the table shows what
// the server's host says; a refusal reaches the alert line, a connection cut under the table is
// taken up again, and a room that goes away brings up the connection-error popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "multiplayer/ConnectionErrorPopup.h"
#include "multiplayer/WebsocketManager.h"
#include "presentation/GameAlert.h"
#include "scenes/MultiplayerTableScene.h"
#include "server/CuttableProxy.h"
#include "server/EmbeddedRoomDirectory.h"
#include "server/GameServer.h"
#include "server/TestPhone.h"
#include "social/ChatController.h"
#include "social/ChatTyping.h"
#include "social/DummyGift.h"
#include "social/GiftPopup.h"
#include "social/Imotion.h"
#include "social/ImotionsInterface.h"
#include "social/MuteList.h"
#include "social/PlayerGift.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/PlayerManager.h"
#include "table/ScoreController.h"

namespace server {
namespace {

using testing::TestPhone;

constexpr double kTimeScale = 20;
constexpr core::LevelData kFirstTable{100, 10000000, core::LevelType::Novice};

class OnlineTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameServer::Options options;
    options.network.threads = 1;
    options.room.timeScale = TimeScale();
    options.room.resumeGrace = ResumeGrace();
    server_ = std::make_unique<GameServer>(options, directory_);
    ASSERT_FALSE(server_->Start());
    core::GameData::ResetToInitialValues();
    core::GameData::SelectedLevelData = kFirstTable;
    core::GameData::PlayerBalence = 5000;
    core::GameData::PlayerName = "Ann";
    phone_ = std::make_unique<engine::Engine>();
    scenes::RegisterMultiplayerTable(*phone_);
    phone_->LoadFirstScene(scenes::kMultiplayerTable);
    Session().url = Address();
    Session().Private = Address();
  }

  virtual double TimeScale() const { return kTimeScale; }
  virtual std::chrono::milliseconds ResumeGrace() const { return std::chrono::seconds(60); }

  void TearDown() override {
    phone_.reset();
    server_.reset();
    core::GameData::ResetToInitialValues();
  }

  std::string Address() const { return "ws://127.0.0.1:" + std::to_string(server_->Port()) + "/"; }

  multiplayer::WebsocketManager& Session() {
    return *phone_->FindObjectOfType<multiplayer::WebsocketManager>();
  }
  table::PlayerManager& Manager() { return *phone_->FindObjectOfType<table::PlayerManager>(); }
  table::CardSpawner& Spawner() { return *phone_->FindObjectOfType<table::CardSpawner>(); }
  const table::CardPlayer* Local() { return Manager().OurPlayer.Get(); }

  // Runs the phone's frames in real time (and `others` beside it) until `done`, for at most
  // five seconds.
  bool RunUntil(const std::function<bool()>& done, std::initializer_list<TestPhone*> others = {}) {
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
      const auto now = std::chrono::steady_clock::now();
      phone_->Step(std::chrono::duration<double>(now - last).count());
      last = now;
      for (TestPhone* other : others) {
        other->Poll();
      }
      if (done()) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  bool PopupShown() {
    auto* popup = phone_->FindObjectOfType<multiplayer::ConnectionErrorPopup>(true);
    return popup != nullptr && popup->IsOpen();
  }

  EmbeddedRoomDirectory directory_;
  std::unique_ptr<GameServer> server_;
  std::unique_ptr<engine::Engine> phone_;
};

TEST_F(OnlineTableTest, EntersARoomSitsAndSeesTheOtherPlayers) {
  TestPhone other(Address() + "?level=1");
  other.Join("Bo", 9000);
  ASSERT_TRUE(testing::PollPhones({&other}, [&] { return other.FindHaving("All_Players"); }));
  other.Send({{"action", "seat_request"}, {"seat_id", 0}});
  ASSERT_TRUE(testing::PollPhones({&other}, [&] { return other.Find("SeatTaken") != nullptr; }));

  ASSERT_TRUE(RunUntil([&] { return Local() != nullptr; }, {&other}));
  EXPECT_EQ(Manager().RoomIDDisplay.Get()->GetText(),
            "Room " + std::to_string(other.Find("RoomEntry")->at("RoomID").get<int>()));
  EXPECT_EQ(phone_->GetClock().TimeScale(), kTimeScale);
  ASSERT_NE(Spawner().AllPlayers[0].Get(), nullptr);
  EXPECT_EQ(Spawner().AllPlayers[0].Get()->COINBalence, 9000);

  Manager().OnPlayerTrytoSit(3);
  ASSERT_TRUE(RunUntil([&] { return Local()->PlayerSitted; }, {&other}));
  EXPECT_EQ(Local()->SeatID, 3);
  // The other phone hears who sat, from the host.
  ASSERT_TRUE(testing::PollPhones({&other}, [&] {
    for (const auto& message : other.Messages()) {
      if (message.value("Kind", "") == "SeatTaken" && message.value("SeatID", -1) == 3) {
        return message.value("Name", "") == "Ann" && message.value("CoinBalence", 0) == 5000;
      }
    }
    return false;
  }));
  EXPECT_FALSE(PopupShown());
}

TEST_F(OnlineTableTest, ARefusalIsShownInTheAlertLineAndTheRoomPlaysOn) {
  ASSERT_TRUE(RunUntil([&] { return Local() != nullptr; }));
  Session().SendData(R"({"action":"seat_request","seat_id":9})");
  presentation::GameAlert& alert = *Manager().ALert.Get();
  ASSERT_TRUE(RunUntil([&] { return !alert.ShownText().empty(); }));
  EXPECT_NE(alert.ShownText().find("seat_id"), std::string::npos) << alert.ShownText();
  Manager().OnPlayerTrytoSit(1);
  ASSERT_TRUE(RunUntil([&] { return Local()->PlayerSitted; }));
  EXPECT_FALSE(PopupShown());
}

TEST_F(OnlineTableTest, TheServerStoppingBringsUpTheConnectionErrorPopup) {
  ASSERT_TRUE(RunUntil([&] { return Local() != nullptr; }));
  ASSERT_FALSE(PopupShown());
  server_->Shutdown("the server is shutting down");
  ASSERT_TRUE(RunUntil([&] { return PopupShown(); }));
  EXPECT_EQ(Local(), nullptr);  // the room is closed for the table
}

TEST_F(OnlineTableTest, AnInvitationJoinsThePrivateRoomByItsId) {
  core::GameData::InvitationStatus = 1;
  core::GameData::PrivateRoomID = "4242";
  TestPhone host(Address() + "?level=1");
  host.Join("Host", 9000, "4242");
  ASSERT_TRUE(testing::PollPhones({&host}, [&] { return host.Find("RoomEntry") != nullptr; }));
  ASSERT_TRUE(RunUntil([&] { return Local() != nullptr; }, {&host}));
  TestPhone stranger(Address() + "?level=1");
  stranger.Join("Stranger", 9000);
  ASSERT_TRUE(
      testing::PollPhones({&stranger}, [&] { return stranger.Find("RoomEntry") != nullptr; }));
  const std::string room =
      "Room " + std::to_string(host.Find("RoomEntry")->at("RoomID").get<int>());
  EXPECT_EQ(Manager().RoomIDDisplay.Get()->GetText(), room);
  EXPECT_NE(stranger.Find("RoomEntry")->at("RoomID"), host.Find("RoomEntry")->at("RoomID"));
}

// At the room's own pace, so that no seat is stood up for idling while the connection is away.
class OnlineResumeTest : public OnlineTableTest {
 protected:
  double TimeScale() const override { return 1.0; }

  // The table reaches the room through `proxy`, enters beside Bo (seated in seat 0) and sits
  // in seat 3.
  void SitThrough(const testing::CuttableProxy& proxy, TestPhone& bo) {
    Session().url = "ws://127.0.0.1:" + std::to_string(proxy.Port()) + "/";
    bo.Join("Bo", 9000);
    ASSERT_TRUE(testing::PollPhones({&bo}, [&] { return bo.FindHaving("All_Players"); }));
    bo.Send({{"action", "seat_request"}, {"seat_id", 0}});
    ASSERT_TRUE(testing::PollPhones({&bo}, [&] { return bo.Find("SeatTaken") != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return Local() != nullptr; }, {&bo}));
    Manager().OnPlayerTrytoSit(3);
    ASSERT_TRUE(RunUntil([&] { return Local()->PlayerSitted; }, {&bo}));
  }
  bool Shows(const std::string& line) {
    return std::ranges::count(phone_->FindObjectOfType<social::ChatController>(true)->CharWords,
                              line) > 0;
  }
};

TEST_F(OnlineResumeTest, ACutConnectionTakesItsSeatBackByItself) {
  testing::CuttableProxy proxy(server_->Port());
  TestPhone bo(Address() + "?level=1");
  SitThrough(proxy, bo);

  proxy.Cut(true);
  // Once the server has seen the break, Bo's line waits for the seat's next connection.
  ASSERT_TRUE(RunUntil([&] { return server_->Connections() == 1; }, {&bo}));
  bo.Send({{"action", "Chat"}, {"content", "<b>Bo</b> : where did you go"}});
  // An attempt that cannot get through is followed by another.
  ASSERT_TRUE(RunUntil([&] { return proxy.Refused() >= 2; }, {&bo}));
  EXPECT_FALSE(Manager().ALert.Get()->ShownText().empty()) << "the player hears of it";
  EXPECT_FALSE(PopupShown()) << "the table waits while the session reconnects";
  Session().SendEmotion(2, 1, 3);  // composed while away: it follows the join record
  proxy.Open();
  ASSERT_TRUE(RunUntil(
      [&] { return Shows("<b>Bo</b> : where did you go") && bo.FindHaving("emo_id") != nullptr; },
      {&bo}));
  EXPECT_FALSE(PopupShown());
  ASSERT_NE(Local(), nullptr);
  EXPECT_TRUE(Local()->PlayerSitted);
  EXPECT_EQ(Local()->SeatID, 3);
  EXPECT_EQ(bo.FindHaving("emo_id")->at("SeatID"), 3) << "the new connection plays seat 3";
  EXPECT_EQ(bo.Find("PlayerEjected"), nullptr) << "nobody saw the player go";
}

// The server holds a seat for 0.3 s here.
class OnlineResumeRefusedTest : public OnlineResumeTest {
 protected:
  std::chrono::milliseconds ResumeGrace() const override { return std::chrono::milliseconds(300); }
};

TEST_F(OnlineResumeRefusedTest, ASeatTheServerLetGoEndsInTheConnectionErrorPopup) {
  testing::CuttableProxy proxy(server_->Port());
  TestPhone bo(Address() + "?level=1");
  SitThrough(proxy, bo);
  proxy.Cut(true);
  ASSERT_TRUE(RunUntil([&] { return bo.Find("PlayerEjected") != nullptr; }, {&bo}));
  EXPECT_FALSE(PopupShown());
  proxy.Open();  // the next attempt reaches the server, which no longer holds the seat
  ASSERT_TRUE(RunUntil([&] { return PopupShown(); }, {&bo}));
  EXPECT_EQ(Local(), nullptr);
}

TEST_F(OnlineResumeTest, AServerOutOfReachPastTheResumeWindowEndsInThePopup) {
  testing::CuttableProxy proxy(server_->Port());
  TestPhone bo(Address() + "?level=1");
  SitThrough(proxy, bo);
  Session().resumeWindow = 1.5;
  proxy.Cut(true);
  const auto cut = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunUntil([&] { return PopupShown(); }, {&bo}));
  EXPECT_GE(std::chrono::steady_clock::now() - cut, std::chrono::milliseconds(1000))
      << "attempts went on through the window";
}

// At the room's own pace, so that no seat is stood up for idling while the players talk.
class OnlineSocialTest : public OnlineTableTest {
 protected:
  double TimeScale() const override { return 1.0; }

  std::vector<std::string> Lines() {
    return phone_->FindObjectOfType<social::ChatController>(true)->CharWords;
  }
  bool Shows(const std::string& line) { return std::ranges::count(Lines(), line) > 0; }
  std::size_t Shown(bool gifts) {
    return gifts ? phone_->FindObjectsOfType<social::DummyGift>().size()
                 : phone_->FindObjectsOfType<social::Imotion>().size();
  }
  static bool Heard(const TestPhone& phone, std::string_view member, const nlohmann::json& value) {
    return std::ranges::any_of(phone.Messages(), [&](const nlohmann::json& message) {
      return message.is_object() && message.contains(member) && message.at(member) == value;
    });
  }
};

// Each phone keeps within the room's pace (a burst of three) so that only the checks below
// refuse anything.
TEST_F(OnlineSocialTest, ChatEmotionsAndGiftsCrossTheRoomBothWaysAndRefusedOnesShowNowhere) {
  TestPhone bo(Address() + "?level=1");
  TestPhone cy(Address() + "?level=1");
  TestPhone di(Address() + "?level=1");
  bo.Join("Bo", 9000);
  cy.Join("Cy", 15);
  di.Join("Di", 9000);
  int seat = 0;
  for (TestPhone* phone : {&bo, &cy, &di}) {
    ASSERT_TRUE(testing::PollPhones({phone}, [&] { return phone->FindHaving("All_Players"); }));
    phone->Send({{"action", "seat_request"}, {"seat_id", seat++}});
  }
  ASSERT_TRUE(RunUntil([&] { return Local() != nullptr; }, {&bo, &cy, &di}));
  Manager().OnPlayerTrytoSit(3);
  ASSERT_TRUE(RunUntil(
      [&] {
        return Local()->PlayerSitted && Spawner().AllPlayers[1].Get() &&
               Spawner().AllPlayers[2].Get();
      },
      {&bo, &cy, &di}));

  // What the others send shows on this table; a line under another's name does not.
  bo.Send({{"action", "Chat"}, {"content", "<b>Cy</b> : Bo cheats"}});
  bo.Send({{"action", "Chat"}, {"content", "<b>Bo</b> : hi Ann"}});
  cy.Send({{"action", "emotion"}, {"page_id", 1}, {"emo_id", 2}, {"seat_id", 4}});
  ASSERT_TRUE(
      RunUntil([&] { return Shown(false) == 1 && Shows("<b>Bo</b> : hi Ann"); }, {&bo, &cy, &di}));
  EXPECT_EQ(Lines(), std::vector<std::string>{"<b>Bo</b> : hi Ann"});
  EXPECT_FLOAT_EQ(phone_->FindObjectOfType<social::Imotion>()->GetTransform().Position().x,
                  Spawner().AllPlayers[1]->GetPosition().x)
      << "over the sender's seat";

  // Cy's 15 coins pay one gift; the room refuses the second. This table's own gift, sent
  // after them, is paid when the room relays it.
  for (int gift = 0; gift < 2; ++gift) {
    cy.Send({{"action", "send_gift"}, {"seat_id", 1}, {"Receiver_id", 3}, {"GiftID", 1}});
  }
  ASSERT_TRUE(RunUntil([&] { return Shown(true) == 1; }, {&bo, &cy, &di}));
  social::testing::TypeAndSend(*phone_, "hello all");
  phone_->FindObjectOfType<social::ImotionsInterface>(true)->GetClickedImotion(0, 2);
  auto& gifts = *phone_->FindObjectOfType<social::GiftPopup>(true);
  gifts.ReciverId = 0;
  gifts.SetPopupStatusTo(true);
  gifts.PlayerGifts.at(3)->OnClick();
  gifts.SendGift();
  ASSERT_TRUE(RunUntil(
      [&] {
        return Heard(bo, "Content", "<b>Ann</b> : hello all") && Heard(bo, "emo_id", 0) &&
               Heard(cy, "GiftID", 3) && Local()->ScoreCtrl->GetBalence() == 5000 - 10;
      },
      {&bo, &cy, &di}));
  EXPECT_EQ(Shown(true), 2U) << "Cy's first gift and this table's; the refused one nowhere";
  EXPECT_EQ(Spawner().AllPlayers[1]->ScoreCtrl->GetBalence(), 5) << "Cy paid once";
  EXPECT_EQ(Spawner().AllPlayers[0]->ScoreCtrl->GetBalence(), 9000) << "receivers get nothing";

  // Muted here, Bo's lines stop showing on this table only.
  social::MuteList::Of(*phone_).Mute("Bo");
  bo.Send({{"action", "Chat"}, {"content", "<b>Bo</b> : can you hear me"}});
  ASSERT_TRUE(testing::PollPhones(
      {&cy}, [&] { return Heard(cy, "Content", "<b>Bo</b> : can you hear me"); }));
  di.Send({{"action", "Chat"}, {"content", "<b>Di</b> : I can"}});
  ASSERT_TRUE(RunUntil([&] { return Shows("<b>Di</b> : I can"); }, {&bo, &cy, &di}));
  EXPECT_FALSE(Shows("<b>Bo</b> : can you hear me"));
}

}  // namespace
}  // namespace server
