// The local-network lobby scene: the alerts of the room buttons by the phone's connection, and
// a room created from the lobby that a phone joins over real loopback sockets.
#include "core/GameData.h"
#include "engine/AppServices.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MemoryDevice.h"
#include "engine/Text.h"
#include "multiplayer/HostListPopup.h"
#include "multiplayer/LanRoom.h"
#include "multiplayer/PracticeRoomEntry.h"
#include "multiplayer/RecordText.h"
#include "multiplayer/WifiNetworkManager.h"
#include "net/TcpHub.h"
#include "net/TcpLink.h"
#include "presentation/BasicPopup.h"
#include "scenes/MultiplayerTableScene.h"
#include "scenes/WifiLobbyScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace multiplayer {
namespace {

using namespace std::chrono_literals;

// Runs the lobby in an engine stepped by hand, with a simulated device whose network connection
// each test sets. Tests press buttons by object name and read the alert popup. Those that need a
// room open real sockets on loopback.
class WifiLobbyTest : public ::testing::Test {
 protected:
  // The order matters: the game data is captured before any scene can change it, and the device is
  // set and both scenes are registered before the lobby loads. The last step gives the loaded
  // lobby its first frame.
  WifiLobbyTest() {
    saved_ = core::GameData::Capture();
    auto device = std::make_unique<engine::MemoryDevice>();
    // The engine's services take ownership of the device in the next line, so the test keeps a
    // plain pointer to change the connection later.
    device_ = device.get();
    engine::AppServices::Of(engine).SetDevice(std::move(device));
    scenes::RegisterWifiLobby(engine);
    scenes::RegisterMultiplayerTable(engine);
    engine.LoadFirstScene(scenes::kWifiLobby);
    engine.Step(engine.FrameLength());
  }

 public:
  // GameData is static and outlives the engine, so a name or host flag set here would otherwise
  // leak into the next test.
  ~WifiLobbyTest() override { core::GameData::Restore(saved_); }

 protected:
  // Steps one frame after the press so that what the button started can take effect. A missing
  // object fails the test but only leaves this helper, not the test that called it.
  void Press(const char* name) {
    engine::GameObject* object = engine.Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->Press();
    engine.Step(engine.FrameLength());
  }
  WifiNetworkManager& Controller() {
    return *engine.Find("WifiNetworkManager")->GetComponent<WifiNetworkManager>();
  }
  LanRoom& Room() { return *engine.Find("WifiNetworkManager")->GetComponent<LanRoom>(); }
  // Gives an empty string when the popup is missing or closed, so text left over from an earlier
  // alert does not count as shown.
  std::string AlertShown() {
    const auto* popup = Controller().AlertPopup.Get();
    return popup != nullptr && popup->IsOpen() ? Controller().AlertText->GetText() : "";
  }

  engine::Engine engine;
  engine::MemoryDevice* device_ = nullptr;

 private:
  core::GameData::Values saved_;
};

TEST_F(WifiLobbyTest, OnMobileDataCreatingARoomAsksToTurnItOffAndCreatesNothing) {
  device_->SetConnection(engine::NetworkConnection::MobileData);
  Press("CreateRoomButton");
  EXPECT_EQ(AlertShown(), "Please Turn  off your mobile data");
  EXPECT_EQ(Room().Hub(), nullptr);
  EXPECT_EQ(engine.ActiveSceneName(), scenes::kWifiLobby);
}

TEST_F(WifiLobbyTest, LookingForRoomsNeedsALocalNetwork) {
  for (const auto connection :
       {engine::NetworkConnection::None, engine::NetworkConnection::MobileData}) {
    device_->SetConnection(connection);
    Press("JoinRoomButton");
    EXPECT_EQ(AlertShown(), "Turn on your Wifi and join the network");
    // Closed between rounds, so the second connection's alert must come from its own press.
    Controller().AlertPopup->SetObjectStatusTo(false);
  }
  device_->SetConnection(engine::NetworkConnection::LocalNetwork);
  Room().RoomSettings.beaconPort = 0;  // any free port, so the test needs none of its own
  Press("JoinRoomButton");
  EXPECT_EQ(AlertShown(), "");
  EXPECT_TRUE(Controller().HostsPopup->IsShown());
  EXPECT_TRUE(engine.Find("CreateRoomButton")->GetComponent<engine::Button>()->Interactable());
  EXPECT_TRUE(engine.Find("JoinRoomButton")->GetComponent<engine::Button>()->Interactable());
}

TEST_F(WifiLobbyTest, ATypedAddressThatIsNotOneIsShownAndJoinsNothing) {
  // The port is one number too many: 99999 is above 65535, the highest a port can be.
  Controller().JoinTypedRoom("host:99999");
  EXPECT_NE(AlertShown().find("is not a port"), std::string::npos) << AlertShown();
  EXPECT_EQ(Room().Link(), nullptr);
}

TEST_F(WifiLobbyTest, PlayWithBotsOpensThePracticeRoomWithThreeBots) {
  std::vector<int> opened;
  PracticeRoomEntry::Install(engine, [&opened](engine::Engine&, int bots) {
    opened.push_back(bots);
    return true;
  });
  Press("PlayWithBotsButton");
  EXPECT_EQ(opened, std::vector<int>{3});
  // The engine outlives this test body, while the handler refers to the local list. Replacing the
  // handler keeps a dangling reference out of the engine.
  PracticeRoomEntry::Install(engine, {});
}

TEST_F(WifiLobbyTest, ACreatedRoomOpensTheTableAsHostAndAPhoneThatJoinsIsShownTheTable) {
  core::GameData::PlayerName = "Ann";
  LanRoom::Settings& settings = Room().RoomSettings;
  // Port 0 lets the system pick a free one; the joining phone reads the real number from the hub
  // further down.
  settings.roomPort = 0;
  settings.listenAddress = "127.0.0.1";
  settings.beaconDestination = "127.0.0.1";
  settings.beaconPort = 9;  // the discard port of loopback: nobody listens in this test
  Press("CreateRoomButton");
  ASSERT_NE(Room().Hub(), nullptr) << AlertShown();
  // The press has already run one frame; this second one lets the scene change finish before the
  // active scene is checked.
  engine.Step(engine.FrameLength());
  EXPECT_EQ(engine.ActiveSceneName(), scenes::kMultiplayerTable);
  EXPECT_TRUE(core::GameData::IsServer);
  EXPECT_TRUE(core::GameData::GamePlayWIthWifi);

  net::TcpLinkOptions options;
  options.host = "127.0.0.1";
  options.port = Room().Hub()->Port();
  net::TcpLink phone(std::move(options));
  std::vector<std::string> heard;
  // The three callbacks are for opening, for each text heard and for closing. The phone announces
  // itself as soon as the link opens, since the host answers only a phone that has given its
  // properties.
  phone.Open({[&] {
                phone.Send(WriteRecord(
                    UserProperties{.Name = "Bob", .CoinBalence = 5000, .PlayerExistance = 1}));
              },
              [&](std::string_view text) { heard.emplace_back(text); },
              {}});
  // Real sockets need real time, so the wait is bounded by the wall clock, not by engine frames.
  // Both ends must be polled in the same loop, because neither moves without it.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  bool shownTheTable = false;
  while (!shownTheTable && std::chrono::steady_clock::now() < deadline) {
    engine.Step(engine.FrameLength());  // the controller polls its hub every frame
    phone.Poll();
    // Every text heard so far is read again on each pass; the flag stays set once a snapshot of
    // the players has been found.
    for (const std::string& text : heard) {
      const ReadResult read = ReadRecord(text);
      shownTheTable = shownTheTable ||
                      (read.record && std::holds_alternative<ExistingPlayersData>(*read.record));
    }
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(shownTheTable);
  EXPECT_EQ(Controller().ConnectedUsers.size(), 2u) << "the hosting phone and Bob";
}

TEST_F(WifiLobbyTest, APhoneThatJoinsARoomFollowsTheRoomsClockRate) {
  net::TcpHubOptions options;
  options.address = "127.0.0.1";
  options.clockRate = 8.0;
  auto listening = net::TcpHub::Listen(std::move(options));
  ASSERT_NE(listening.hub, nullptr) << listening.error;
  net::TcpHub& room = *listening.hub;
  // This room answers nothing: its three callbacks are empty. The rate the phone picks up
  // therefore comes with the connection itself and not from any game record.
  room.Start({[](net::PeerId, std::string_view) {}, [](net::PeerId, std::string_view) {},
              [](net::PeerId, std::string_view) {}});
  Controller().JoinTypedRoom("127.0.0.1:" + std::to_string(room.Port()));
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // Comparing exactly is fine here, since 8.0 has an exact floating-point form and the rate is
  // handed over, not computed.
  while (engine.GetClock().TimeScale() != 8.0 && std::chrono::steady_clock::now() < deadline) {
    engine.Step(engine.FrameLength());
    room.Poll();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(engine.ActiveSceneName(), scenes::kMultiplayerTable);
  // One more frame with the table loaded, so that a speed set by the table's own start would show
  // up in the check below.
  engine.Step(engine.FrameLength());
  EXPECT_EQ(engine.GetClock().TimeScale(), 8.0) << "the table's own speed setting yields";
  Controller().Logout();
  engine.Step(engine.FrameLength());
  EXPECT_EQ(engine.GetClock().TimeScale(), 1.0) << "out of the room the clock is the phone's";
  room.Stop();
}

}  // namespace
}  // namespace multiplayer
