/*
 * Runs the lobby against canned HTTP answers and follows what the friends popup makes of them. The
 * fixture stores a token, serves the answers and starts the lobby; opening the popup then fetches
 * friends and invitations and builds a row for each. The tests read the rows, press buttons, and
 * compare the requests sent, the game data that leads to the online table and the messages shown.
 * Work is spread over frames, so most presses are followed by a step before the result is read.
 */
#include "services/FBFriendsList.h"

#include "core/GameData.h"
#include "core/SceneNames.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "lobby/FbScript.h"
#include "lobby/FreeChipsPopup.h"
#include "lobby/LobbyFixture.h"
#include "lobby/NewJoinsPopup.h"
#include "lobby/SocialNetwork.h"
#include "services/AcceptInvitationButton.h"
#include "services/FaceBookManager.h"
#include "services/FriendRaw.h"
#include "services/InvitaionRaw.h"
#include "services/OutsideServices.h"
#include "support/SocialAnswers.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace services {
namespace {

using namespace std::chrono;
using core::GameData;
using Json = nlohmann::json;
using testing_social::JsonAnswer;

// The lobby of a signed-in player whose social network holds three friends and four
// invitations (rooms 100 to 400); the online table is a stand-in that marks itself.
class FBFriendsListTest : public lobby::testing::LobbyFixture {
 protected:
  // The scene, the token and the answers must be in place before the lobby starts, because the
  // lobby asks for new joins as it starts.
  FBFriendsListTest() {
    engine.RegisterScene(core::SceneNames::kBlackJackMultiplayer,
                         [](engine::Engine& built) { built.CreateObject("OnlineTable"); });
    engine.Preferences().SetString(lobby::SocialNetwork::kTokenKey, "tok");
    social.Serve(Server());
    StartLobbyOn(2025y / March / 10);
  }

  // Maps a method and path to a function that makes the answer. Paths holding an id exist just for
  // those the tests use: the picture of friend 9 and the acceptance of invitation 33.
  testing_social::SocialAnswers::Answers Server() {
    Json invitations = Json::array();
    // For i = 3 this gives invitation 33 from person 13 to room 300, the pair that the accept
    // answer below repeats.
    for (int i = 1; i <= 4; ++i) {
      invitations.push_back({{"id", std::to_string(30 + i)},
                             {"from", {{"id", std::to_string(10 + i)}, {"name", "Host"}}},
                             {"room_id", std::to_string(100 * i)}});
    }
    const Json friends{{"data",
                        {{{"id", "9"}, {"name", "Bob"}},
                         {{"id", "10"}, {"name", "Cy"}},
                         {{"id", "../me"}, {"name", "Mallory"}},  // no id: left out
                         {{"id", "11"}, {"name", "Di"}}}}};
    return {
        {"GET /me/friends", [friends] { return JsonAnswer(200, friends); }},
        {"GET /me/new_joins",
         [] {
           return JsonAnswer(200, {{"data", Json::array()}});
         }},
        {"GET /me/invitations",
         [invitations] {
           return JsonAnswer(200, {{"data", invitations}});
         }},
        {"GET /9/picture?type=square",
         [this] {
           // Reads the fixture's picture when the request comes, so the answers must not be used
           // after the fixture is gone.
           return engine::HttpResponse{200, "image/png", picture, ""};
         }},
        {"POST /me/invitations",
         [] {
           return JsonAnswer(201, {{"id", "40"}});
         }},
        {"POST /invitations/33/accept",
         [] {
           return JsonAnswer(200, {{"room_id", "300"}});
         }},
        {"POST /me/shares",
         [] {
           return JsonAnswer(201, {{"id", "5"}});
         }},
        {"POST /me/apprequests",
         [] {
           return JsonAnswer(201, {{"id", "12"}});
         }},
    };
  }

  FBFriendsList& Popup() { return *engine.FindObjectOfType<FBFriendsList>(true); }
  // The lists come first and the pictures after them, over several frames; ten frames leave room
  // for both before a test reads the rows.
  void Open() {
    Popup().SetObjectStatusIs(true);
    for (int frame = 0; frame < 10; ++frame) {
      engine.Step(engine.FrameLength());
    }
  }
  // Inactive rows are collected too, so a page can be read while its tab is not the chosen one.
  template <class Row>
  std::vector<Row*> Rows(const engine::Weak<engine::GameObject>& content) {
    std::vector<Row*> rows;
    content->GetComponentsInChildren(rows, true);
    return rows;
  }
  std::vector<FriendRaw*> FriendRows() {
    return Rows<FriendRaw>(Popup().FaceBookFriendContentRect);
  }
  std::vector<InvitaionRaw*> InvitationRows() {
    return Rows<InvitaionRaw>(Popup().FaceBookInvitationContentRect);
  }
  std::string Message() { return Popup().MessageText->GetText(); }

  // The engine belongs to the base fixture, so it is built before this member binds to it and
  // destroyed after it.
  testing_social::SocialAnswers social{engine};
  std::string picture = testing_pictures::PngBytes(32, 32);
};

TEST_F(FBFriendsListTest, ThePagesFillFromTheSocialNetworkOnceHoweverOftenThePopupIsShown) {
  Open();
  const std::vector<FriendRaw*> friends = FriendRows();
  ASSERT_EQ(friends.size(), 3U) << "an entry whose id is no number is left out";
  EXPECT_EQ(friends[0]->PlayerNameText->GetText(), "Bob");
  EXPECT_EQ(friends[2]->PlayerNameText->GetText(), "Di");
  // Friend 9 is the only one with a picture answer, so Bob's row is the one checked for downloaded
  // bytes.
  ASSERT_NE(friends[0]->PlayerPhoto->GetSprite(), nullptr);
  EXPECT_NE(friends[0]->PlayerPhoto->GetSprite()->encoded, nullptr) << "Bob's own picture";
  EXPECT_EQ(InvitationRows().size(), 4U);
  EXPECT_EQ(InvitationRows()[1]->RoomIDText->GetText(), "Room 200");
  // Counted after the first showing has settled, so that the second one must add no request, which
  // the row counts alone would not prove.
  const std::size_t requests = social.Requests().size();

  Popup().SetObjectStatusIs(false);
  engine.Advance(1.0);
  Open();
  EXPECT_EQ(FriendRows().size(), 3U);
  EXPECT_EQ(InvitationRows().size(), 4U);
  EXPECT_EQ(social.Requests().size(), requests) << "the lists are not fetched again";
}

TEST_F(FBFriendsListTest, AcceptingRowTwoOfFourTakesThePlayerToThatRoomAndClosesTheGap) {
  Open();
  // These pointers are kept across the press and last read before the next step, which changes the
  // scene and takes the lobby's rows with it.
  const std::vector<InvitaionRaw*> rows = InvitationRows();
  ASSERT_EQ(rows.size(), 4U);
  const float step = Popup().RowHeight;
  ASSERT_TRUE(Control<engine::Button>("InvitationTabButton").Press());
  engine.Step(engine.FrameLength());  // the page's rows start

  // Index 2 is invitation 33 to room 300. No frame passes before the checks that follow, so the
  // game data, the request and the closed gap are all due within the press.
  ASSERT_TRUE(rows[2]->Button->GetGameObject().GetComponent<engine::Button>()->Press());

  EXPECT_EQ(GameData::PrivateRoomID, "300");
  EXPECT_EQ(GameData::InvitationStatus, 1);
  EXPECT_TRUE(GameData::PrivateRoomStatus);
  EXPECT_EQ(GameData::CurrentGameType, core::GameType::Multiplayer);
  EXPECT_FALSE(GameData::GamePlayWIthWifi);
  EXPECT_EQ(social.Requests().back(), "POST /invitations/33/accept as tok");
  // The rows at 0, 1 and 3 must now stand at places 0, 1 and 2, so the last one sits at -2 steps,
  // where the accepted row was.
  const InvitaionRaw* kept[] = {rows[0], rows[1], rows[3]};
  for (int b = 0; b < 3; ++b) {
    EXPECT_FLOAT_EQ(kept[b]->GetGameObject().GetTransform().LocalPosition().y,
                    -step * static_cast<float>(b))
        << "row " << b;
  }
  EXPECT_FALSE(rows[2]->GetGameObject().ActiveSelf());
  ASSERT_EQ(FaceBookManager::Of(engine).InviteInfos.size(), 3U);
  // The manager's list closes up like the rows: room 400 moves from index 3 to index 2.
  EXPECT_EQ(FaceBookManager::Of(engine).InviteInfos[2]->RoomID, "400");

  engine.Step(engine.FrameLength());
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kBlackJackMultiplayer);
  // The room must outlast the change of scene and not just the press, so it is read once more
  // here.
  EXPECT_EQ(GameData::PrivateRoomID, "300");
  EXPECT_TRUE(GameData::PrivateRoomStatus);
}

TEST_F(FBFriendsListTest, FriendsCanBeInvitedOnlyFromAPrivateRoom) {
  for (const bool inPrivateRoom : {false, true}) {
    SCOPED_TRACE(inPrivateRoom ? "in a private room" : "elsewhere");
    StartLobbyOn(2025y / March / 10);
    // Set after the lobby has started and before the popup opens, so the rows are built with the
    // room already known.
    GameData::PrivateRoomStatus = inPrivateRoom;
    GameData::PrivateRoomID = "123456";
    Open();
    for (FriendRaw* row : FriendRows()) {
      EXPECT_EQ(row->InviteButton->GetGameObject().ActiveSelf(), inPrivateRoom);
    }
  }
  // The lobby has started three times by now, once in the fixture and once in each pass, yet the
  // login and the manager must still be single.
  EXPECT_EQ(engine.FindObjectsOfType<lobby::FbScript>(true).size(), 1U)
      << "one login across lobby visits";
  EXPECT_EQ(engine.FindObjectsOfType<FaceBookManager>(true).size(), 1U);
  // The last pass left the player in private room 123456, which is why the invite button can be
  // pressed.
  ASSERT_TRUE(FriendRows()[0]->InviteButton->Press());
  engine.Step(engine.FrameLength());
  ASSERT_FALSE(social.Sent().empty());
  EXPECT_EQ(social.Requests().back(), "POST /me/invitations as tok");
  EXPECT_EQ(Json::parse(social.Sent().back().body), (Json{{"to", "9"}, {"room_id", "123456"}}));
  EXPECT_EQ(Message(), "Invited Bob to room 123456");
}

TEST_F(FBFriendsListTest, AskingToPlayReachesEveryFriend) {
  Open();
  ASSERT_TRUE(Control<engine::Button>("AppRequestButton").Press());
  engine.Step(engine.FrameLength());
  EXPECT_EQ(social.Requests().back(), "POST /me/apprequests as tok");
  // Three strings in braces make a JSON array. The entry left out of the rows for its id must be
  // missing here as well.
  EXPECT_EQ(Json::parse(social.Sent().back().body)["to"], (Json{"9", "10", "11"}));
  EXPECT_EQ(Message(), "Asked your friends to come and play");
}

TEST_F(FBFriendsListTest, APersonWithoutAnIdGetsNoPictureDownload) {
  // The id becomes part of the request path, so 9/../me would lead to a different path than a
  // person's picture; it has to be turned down before a request is made.
  const struct {
    const char* name;
    const char* id;
    bool fetched;
  } cases[] = {{"empty", "", false}, {"no number", "9/../me", false}, {"an id", "9", true}};
  for (const auto& row : cases) {
    const std::size_t before = social.Sent().size();
    auto person = std::make_shared<FriendData>();
    person->Id = row.id;
    // The callback has to come in each case, with or without a download, or whoever waits for the
    // photo would wait for good.
    bool done = false;
    person->DownloadPhoto(engine, [&done] { done = true; });
    for (int frame = 0; frame < 3; ++frame) {
      engine.Step(engine.FrameLength());
    }
    EXPECT_TRUE(done) << row.name;
    EXPECT_EQ(social.Sent().size(), before + (row.fetched ? 1 : 0)) << row.name;
    EXPECT_EQ(person->Photo != nullptr, row.fetched) << row.name;
  }
}

TEST_F(FBFriendsListTest, WithoutASignInThePopupAsksForOneAndBuildsNothing) {
  // The token goes after the lobby has started with it, so the popup must judge the sign-in when
  // it opens.
  engine.Preferences().DeleteKey(lobby::SocialNetwork::kTokenKey);
  const std::size_t before = social.Sent().size();
  Open();
  EXPECT_EQ(Message(), "Log in to see your friends and invitations");
  EXPECT_TRUE(FriendRows().empty());
  EXPECT_FALSE(Popup().FriendsLoaded) << "the pages fill once the player has signed in";
  EXPECT_EQ(social.Sent().size(), before);
}

TEST_F(FBFriendsListTest, AShareOfTheGameGoesOutWithTheStorePage) {
  Control<lobby::FreeChipsPopup>("FreeChipsPopup").SetObjectStatusIs(true);
  ASSERT_TRUE(Control<engine::Button>("ShareButton").Press());
  engine.Step(engine.FrameLength());
  EXPECT_EQ(social.Requests().back(), "POST /me/shares as tok");
  // Compared with the current setting and not a fixed text, so a changed store page does not break
  // the test.
  EXPECT_EQ(Json::parse(social.Sent().back().body)["link"],
            OutsideServices::Of(engine).Settings().storePage);
  EXPECT_EQ(AlertText(), "Shared the game");
}

TEST_F(FBFriendsListTest, FriendsWhoJustJoinedAreRewardedWhenTheLobbyStarts) {
  // Keeps the usual answers and replaces the one for new joins. They are served before the lobby
  // restarts, since that start is what fetches the joins.
  testing_social::SocialAnswers::Answers answers = Server();
  answers["GET /me/new_joins"] = [] {
    return JsonAnswer(200, {{"data", {{{"id", "12"}, {"name", "Eve"}}}}});
  };
  social.Serve(answers);
  StartLobbyOn(2025y / March / 11);
  for (int frame = 0; frame < 5; ++frame) {
    engine.Step(engine.FrameLength());
  }
  auto& joins = Control<lobby::NewJoinsPopup>("NewJoinsPopup");
  ASSERT_TRUE(joins.GetGameObject().ActiveSelf());
  ASSERT_EQ(joins.NewFBJoins.size(), 1U);
  EXPECT_EQ(joins.NewFBJoins[0].Name, "Eve");
  // Read right before the press, so that nothing the lobby start did to the balance is mixed into
  // the 100000 for this one join.
  const int before = GameData::PlayerBalence;
  ASSERT_TRUE(Control<engine::Button>("CollectButton").Press());
  EXPECT_EQ(GameData::PlayerBalence, before + 100000);
  EXPECT_TRUE(FaceBookManager::Of(engine).NewFBJoins.empty()) << "each join is rewarded once";
}

}  // namespace
}  // namespace services
