/*
 * Opens the online table with canned answers from the social network and follows one invitation
 * from the friends popup into another room. OpenTable loads the scene and can hand its session a
 * link that counts how often it is closed. The test accepts the invitation and checks that the
 * session is closed, the room changed and the table loaded anew. The room passes from one load of
 * the scene to the next through the static fields of GameData.
 */
#include "core/GameData.h"
#include "core/SceneNames.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "lobby/SocialNetwork.h"
#include "multiplayer/WebsocketManager.h"
#include "net/Link.h"
#include "scenes/MultiplayerTableScene.h"
#include "services/AcceptInvitationButton.h"
#include "services/FBFriendsList.h"
#include "services/InvitaionRaw.h"
#include "support/SocialAnswers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace services {
namespace {

using core::GameData;
using testing_social::JsonAnswer;

// A connection to the game server that only counts how often it is closed.
class CountingLink final : public net::Link {
 public:
  void Open(Handlers) override {}
  void Send(std::string) override {}
  void Close() override { ++closes; }
  void Poll() override {}
  int closes = 0;
};

// The online table of a signed-in player who holds one invitation, to room 555.
class PrivateRoomInviteTest : public ::testing::Test {
 public:
  // Without this the private room would leak into later tests of the same process.
  ~PrivateRoomInviteTest() override { GameData::ResetToInitialValues(); }

 protected:
  PrivateRoomInviteTest() {
    GameData::ResetToInitialValues();
    GameData::CurrentGameType = core::GameType::Multiplayer;
    // The stored token is what makes the player signed in, so it is set before a table loads.
    engine.Preferences().SetString(lobby::SocialNetwork::kTokenKey, "tok");
    const nlohmann::json invitation{
        {"id", "31"}, {"from", {{"id", "9"}, {"name", "Bob"}}}, {"room_id", "555"}};
    // Friends and new joins are empty lists, so the invitation is the only row that can appear.
    social.Serve({
        {"GET /me/friends",
         [] {
           return JsonAnswer(200, {{"data", nlohmann::json::array()}});
         }},
        {"GET /me/new_joins",
         [] {
           return JsonAnswer(200, {{"data", nlohmann::json::array()}});
         }},
        {"GET /me/invitations",
         [invitation] {
           return JsonAnswer(200, {{"data", {invitation}}});
         }},
    });
    scenes::RegisterMultiplayerTable(engine);
  }

  // The session connects over `link` when given, from the table's first frame on, so that no
  // connection of its own to the settings' server can end the session first.
  void OpenTable(net::Link* link = nullptr) {
    engine.LoadFirstScene(core::SceneNames::kBlackJackMultiplayer);
    if (link != nullptr) {
      engine.FindObjectOfType<multiplayer::WebsocketManager>()->UseLink(link);
    }
    Frames(3);
  }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      engine.Step(engine.FrameLength());
    }
  }

  engine::Engine engine;
  testing_social::SocialAnswers social{engine};
};

TEST_F(PrivateRoomInviteTest,
       TheInviteButtonShowsOnlyInAPrivateRoomAndAcceptingLeavesThroughTheSession) {
  OpenTable();
  EXPECT_EQ(engine.Find("PrivateRoomInviteButton"), nullptr) << "hidden outside a private room";

  GameData::PrivateRoomStatus = true;
  GameData::PrivateRoomID = "123";
  CountingLink link;
  // The room fields are set before this load, because the button's visibility follows them.
  OpenTable(&link);
  engine::GameObject* invite = engine.Find("PrivateRoomInviteButton");
  ASSERT_NE(invite, nullptr);
  ASSERT_TRUE(invite->GetComponent<engine::Button>()->Press());
  // Gives the popup time to receive the canned answers; the flag below proves that it did.
  Frames(10);
  FBFriendsList& popup = *engine.FindObjectOfType<FBFriendsList>(true);
  ASSERT_TRUE(popup.InvitationLoaded);
  popup.ShowInvitationTab();
  Frames(1);
  std::vector<InvitaionRaw*> rows;
  popup.FaceBookInvitationContentRect->GetComponentsInChildren(rows, true);
  ASSERT_EQ(rows.size(), 1U);
  ASSERT_TRUE(rows[0]->Button->GetGameObject().GetComponent<engine::Button>()->Press());

  // Checked before another frame runs, so the closing must happen within the press itself.
  EXPECT_EQ(link.closes, 1) << "the table's session is closed before the room changes";
  EXPECT_EQ(GameData::PrivateRoomID, "555");
  Frames(1);
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kBlackJackMultiplayer);
  // The scene has the same name before and after, so the name alone proves nothing. A popup that
  // has loaded no invitations yet can only be a new one.
  EXPECT_FALSE(engine.FindObjectOfType<FBFriendsList>(true)->InvitationLoaded)
      << "the table was loaded again";
  EXPECT_TRUE(GameData::PrivateRoomStatus);
}

}  // namespace
}  // namespace services
