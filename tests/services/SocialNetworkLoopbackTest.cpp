// The game's side of the social network against a real blackjack-server on loopback, over
// the game's own web client: Ann signs in from the lobby's sign-in popup and sees her name
// and picture, befriends Bob, accepts his invitation to a private room and logs out.
#include "accounts/SqliteAccountDatabase.h"
#include "core/GameData.h"
#include "core/SceneNames.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "lobby/FbScript.h"
#include "lobby/LobbyFixture.h"
#include "lobby/SignInPopup.h"
#include "lobby/SocialNetwork.h"
#include "net/HttpClient.h"
#include "server/EmbeddedRoomDirectory.h"
#include "server/GameServer.h"
#include "server/SocialService.h"
#include "server/TestHttp.h"
#include "services/AcceptInvitationButton.h"
#include "services/FBFriendsList.h"
#include "services/FaceBookManager.h"
#include "services/InvitaionRaw.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace services {
namespace {

using namespace std::chrono;
using core::GameData;
using server::testing::Http;
using server::testing::HttpCall;

// The social service's clock stands still at this second, so nothing in the test depends on the
// day it runs.
constexpr std::int64_t kNow = 1'700'000'000;

// Runs the server inside the test's process and points the game's social network at it. Two routes
// lead to that server: the game's own client, driven by stepping the engine, and Call, which plays
// everyone else.
class SocialNetworkLoopbackTest : public lobby::testing::LobbyFixture {
 protected:
  SocialNetworkLoopbackTest() {
    // Ownership passes down the line: the database to the store, the store to the social service,
    // and that to the game server.
    auto store = std::make_unique<accounts::AccountStore>(
        std::make_unique<accounts::SqliteAccountDatabase>(folder.Path() / "accounts.sqlite"));
    auto social = std::make_unique<server::SocialService>(
        std::move(store), server::SocialService::Options{}, [] { return kNow; });
    server = std::make_unique<server::GameServer>(server::GameServer::Options{}, directory,
                                                  std::move(social));
    // Start returns something that tests true on failure, hence the EXPECT_FALSE. The port is read
    // only after this.
    EXPECT_FALSE(server->Start());
    lobby::SocialNetwork& network = lobby::SocialNetwork::Of(engine);
    // Transport and address are both set before a lobby starts, so no request of the game can go
    // elsewhere.
    network.SetTransport(std::make_unique<net::HttpClient>());
    network.SetAddress("http://127.0.0.1:" + std::to_string(server->Port()));
    // A scene with one plain object takes the table's place; accepting an invitation only needs a
    // scene of this name to load.
    engine.RegisterScene(core::SceneNames::kBlackJackMultiplayer,
                         [](engine::Engine& built) { built.CreateObject("OnlineTable"); });
  }

  // Sends the request straight to the server without the game's client, for what Bob does and for
  // checks of the server's state.
  nlohmann::json Call(const HttpCall& call) { return Http(server->Port(), call).Json(); }
  // Steps the game in real time until `done` holds, for at most 10 s.
  template <class Done>
  bool StepUntil(Done done) {
    // The answers come over a real socket, so the wait is bounded by time and not by a number of
    // frames. A steady clock is not moved by changes to the system time.
    const auto end = steady_clock::now() + seconds(10);
    while (steady_clock::now() < end) {
      engine.Step(engine.FrameLength());
      // Checked after the step, so the condition sees what that frame brought.
      if (done()) {
        return true;
      }
      // Leaves the processor to the server between frames.
      std::this_thread::sleep_for(milliseconds(1));
    }
    return false;
  }
  void PressControl(std::string_view name) {
    ASSERT_TRUE(Control<engine::Button>(name).Press()) << name;
  }

  // Members are destroyed in reverse order: the server goes first, while the room directory and
  // the folder with its database still exist.
  platform::testing::TempFolder folder;
  server::EmbeddedRoomDirectory directory;
  std::unique_ptr<server::GameServer> server;
};

TEST_F(SocialNetworkLoopbackTest, AnnSignsInBefriendsBobAcceptsHisInvitationAndLogsOut) {
  // Ann's account and picture, and Bob, made by other means.
  const nlohmann::json account{{"name", "Ann"}, {"password", "Ann password"}};
  // A missing field gives an empty id here, which the later comparison with UserId would show up.
  const std::string annId =
      Call({.method = "POST", .target = "/accounts", .body = account.dump()}).value("id", "");
  // This token is for the test's own calls; the game signs in through the popup and stores its
  // token itself.
  const std::string annToken =
      Call({.method = "POST", .target = "/login", .body = account.dump()}).value("token", "");
  const std::string picture = testing_pictures::PngBytes(128, 128);
  // Uploaded before the sign-in, because the wait below needs the picture as well as the name.
  Call({.method = "PUT",
        .target = "/me/picture",
        .body = picture,
        .token = annToken,
        .contentType = "image/png"});
  const nlohmann::json bobAccount{{"name", "Bob"}, {"password", "Bob password"}};
  const std::string bobId =
      Call({.method = "POST", .target = "/accounts", .body = bobAccount.dump()}).value("id", "");
  const std::string bobToken =
      Call({.method = "POST", .target = "/login", .body = bobAccount.dump()}).value("token", "");

  StartLobbyOn(2025y / March / 10);
  PressControl("LogInButton");
  auto& popup = *engine.FindObjectOfType<lobby::SignInPopup>(true);
  popup.NameField->SetText("Ann");
  popup.PasswordField->SetText("Ann password");
  PressControl("SignInButton");
  // Waits for both name and picture, as either may arrive first. On failure the popup's own
  // message is printed.
  ASSERT_TRUE(StepUntil([] {
    return *lobby::FbScript::fbUserImg != nullptr && !lobby::FbScript::fbUserName->empty();
  })) << popup.MessageText->GetText();
  EXPECT_EQ(*lobby::FbScript::fbUserName, "Ann");
  EXPECT_EQ(engine.Preferences().GetString("UserName"), "Ann");
  EXPECT_EQ(Controller().NameInputField->GetText(), "Ann");
  EXPECT_EQ(Controller().Playerpro->PlayerName->GetText(), "Ann");
  ASSERT_NE(Controller().Playerpro->playerImage->GetSprite(), nullptr);
  EXPECT_EQ(Controller().Playerpro->playerImage->GetSprite()->encoded,
            (*lobby::FbScript::fbUserImg)->encoded)
      << "the panel shows the picture, at its own size";
  // After the trip to the server and back, the bytes are still the ones uploaded.
  EXPECT_EQ(*(*lobby::FbScript::fbUserImg)->encoded, picture);
  EXPECT_EQ(lobby::SocialNetwork::Of(engine).UserId(), annId);

  // Ann asks Bob from the friends popup; Bob asks back and invites her to his private room.
  FBFriendsList& friends = *engine.FindObjectOfType<FBFriendsList>(true);
  friends.SetObjectStatusIs(true);
  friends.FriendNameField->SetText("Bob");
  PressControl("AddFriendButton");
  ASSERT_TRUE(StepUntil([&] {
    return friends.MessageText->GetText() == "Asked Bob to be your friend";
  })) << friends.MessageText->GetText();
  // Ann has already asked Bob, so his request completes the friendship and is answered with
  // "friends".
  EXPECT_EQ(Call({.method = "POST",
                  .target = "/me/friends",
                  .body = nlohmann::json{{"id", annId}}.dump(),
                  .token = bobToken})["status"],
            "friends");
  Call({.method = "POST",
        .target = "/me/invitations",
        .body = nlohmann::json{{"to", annId}, {"room_id", "123456"}}.dump(),
        .token = bobToken});

  StartLobbyOn(2025y / March / 10);  // a new popup fills afresh
  // Looked up again, because `friends` refers to the popup of the lobby before.
  FBFriendsList& fresh = *engine.FindObjectOfType<FBFriendsList>(true);
  fresh.SetObjectStatusIs(true);
  // Only the invitations are waited for, so the check of the friends below relies on their being
  // loaded by then.
  ASSERT_TRUE(StepUntil([&] { return fresh.InvitationLoaded; }));
  FaceBookManager& manager = FaceBookManager::Of(engine);
  ASSERT_EQ(manager.FriendsDatas.size(), 1U);
  EXPECT_EQ(manager.FriendsDatas[0]->Id, bobId);
  ASSERT_EQ(manager.InviteInfos.size(), 1U);
  EXPECT_EQ(manager.InviteInfos[0]->Name, "Bob");
  fresh.ShowInvitationTab();
  // The rows are read one frame after the tab is shown.
  engine.Step(engine.FrameLength());
  std::vector<InvitaionRaw*> rows;
  fresh.FaceBookInvitationContentRect->GetComponentsInChildren(rows, true);
  ASSERT_EQ(rows.size(), 1U);
  ASSERT_TRUE(rows[0]->Button->GetGameObject().GetComponent<engine::Button>()->Press());
  EXPECT_EQ(GameData::PrivateRoomID, "123456");
  EXPECT_TRUE(GameData::PrivateRoomStatus);
  // The scene may change before the request that closes the invitation has finished. Waiting for
  // Idle as well makes sure the server has dealt with it before it is asked below.
  ASSERT_TRUE(StepUntil([this] {
    return engine.ActiveSceneName() == core::SceneNames::kBlackJackMultiplayer &&
           lobby::SocialNetwork::Of(engine).Idle();
  }));
  EXPECT_EQ(Call({.target = "/me/invitations", .token = annToken})["data"].size(), 0U)
      << "the accepted invitation is closed";

  // Logging out revokes the game's token at the server.
  const std::string gameToken = engine.Preferences().GetString(lobby::SocialNetwork::kTokenKey);
  lobby::SocialNetwork::Of(engine).LogOut();
  // The revoking is a request too, so it has to finish before the check.
  ASSERT_TRUE(StepUntil([this] { return lobby::SocialNetwork::Of(engine).Idle(); }));
  // 401 means that the server no longer accepts the token the game was using.
  EXPECT_EQ(Http(server->Port(), {.target = "/me?fields=first_name", .token = gameToken}).status,
            401U);
}

}  // namespace
}  // namespace services
