/*
 * Puts a social network's leaderboards behind the lobby's high score popup and checks which source
 * answers. The service under test wraps a local one held in memory. With a token stored, scores go
 * out as POST requests and the popup lists the network's players; without a token, or with the
 * network offline, the local board is shown. Canned answers play the server, and ShownRows opens
 * the popup and steps the engine before reading its rows.
 */
#include "services/SocialGamesService.h"

#include "core/GameData.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/LobbyFixture.h"
#include "lobby/SocialNetwork.h"
#include "services/HighScorePopup.h"
#include "services/HighScoreRow.h"
#include "services/LocalGamesService.h"
#include "services/OutsideServices.h"
#include "services/PlayGamesController.h"
#include "support/SocialAnswers.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace services {
namespace {

using namespace std::chrono;
using Json = nlohmann::json;
using testing_social::JsonAnswer;

// The lobby with the shared leaderboards of a social network that ranks Bob (with a picture)
// above Ann, and this computer's own boards, where only "Local" has played.
class SocialGamesServiceTest : public lobby::testing::LobbyFixture {
 protected:
  SocialGamesServiceTest() {
    OutsideServices& outside = OutsideServices::Of(engine);
    auto local = LocalGamesService::InMemory();
    local->SignIn({});
    // Set before the report, which takes the player's name from here. The 777 row then marks any
    // answer that came from the local board.
    core::GameData::PlayerName = "Local";
    local->ReportScore(777, outside.Settings().coinsBoardId, {});
    // The service takes over the local boards. The two ids tell it which board a report is for,
    // and it sends them to the network as "coins" and "hands".
    outside.SetGames(std::make_unique<SocialGamesService>(engine, std::move(local),
                                                          outside.Settings().coinsBoardId,
                                                          outside.Settings().handsPlayedBoardId));
    social.Serve({{"GET /leaderboards/coins?limit=20",
                   [] {
                     return JsonAnswer(
                         200, {{"data",
                                {{{"rank", 1}, {"id", "9"}, {"name", "Bob"}, {"score", 1500}},
                                 {{"rank", 2}, {"id", "7"}, {"name", "Ann"}, {"score", 900}}}}});
                   }},
                  {"GET /9/picture?type=square",
                   [this] {
                     return engine::HttpResponse{200, "image/png", picture, ""};
                   }},
                  {"POST /scores", [] {
                     return engine::HttpResponse{204, "", "", ""};
                   }}});
    // No token is stored yet, so the lobby starts for a guest; a test calls SignIn when it needs
    // the network.
    StartLobbyOn(2025y / March / 10);
  }

  GamesService& Games() { return OutsideServices::Of(engine).Games(); }
  std::vector<HighScoreRow*> ShownRows() {
    PlayGamesController::ShowLeaderboardUI();
    // The picture can only be asked for once the board's answer has named Bob's id, so one frame
    // may not be enough.
    for (int frame = 0; frame < 10; ++frame) {
      engine.Step(engine.FrameLength());
    }
    std::vector<HighScoreRow*> rows;
    engine.FindObjectOfType<HighScorePopup>(true)->Content->GetComponentsInChildren(rows, true);
    return rows;
  }
  // Only stores the token and sends no request.
  void SignIn() { engine.Preferences().SetString(lobby::SocialNetwork::kTokenKey, "tok"); }

  testing_social::SocialAnswers social{engine};
  // Read through `this` when the picture is requested, so the server's bytes and the expected ones
  // are the same.
  std::string picture = testing_pictures::PngBytes(64, 64);
};

TEST_F(SocialGamesServiceTest, ASignedInPlayerReportsToTheSharedBoardAndSeesItsPlayers) {
  SignIn();
  Games().ReportScore(1200, OutsideServices::Of(engine).Settings().coinsBoardId, {});
  Games().ReportScore(31, OutsideServices::Of(engine).Settings().handsPlayedBoardId, {});
  engine.Step(engine.FrameLength());
  // Exactly the two reports: neither the guest's lobby nor storing the token sent anything.
  ASSERT_EQ(social.Requests().size(), 2U);
  EXPECT_EQ(social.Requests()[0], "POST /scores as tok");
  EXPECT_EQ(Json::parse(social.Sent()[0].body), (Json{{"board", "coins"}, {"score", 1200}}));
  EXPECT_EQ(Json::parse(social.Sent()[1].body), (Json{{"board", "hands"}, {"score", 31}}));

  ASSERT_TRUE(PlayGamesController::isSignedIn);
  const std::vector<HighScoreRow*> rows = ShownRows();
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0]->PlayerNameLabel->GetText(), "Bob");
  EXPECT_EQ(rows[0]->PlayerScore->GetText(), "1500");
  EXPECT_EQ(rows[1]->PlayerRank->GetText(), "2");
  ASSERT_NE(rows[0]->PlayerImage->GetSprite(), nullptr) << "Bob's picture arrived";
  // The sprite keeps the bytes of the picture file as they arrived.
  EXPECT_EQ(*rows[0]->PlayerImage->GetSprite()->encoded, picture);
  EXPECT_TRUE(rows[0]->PlayerImage->Enabled());
  // Her id, 7, has no picture among the served answers, so her image stays switched off.
  EXPECT_FALSE(rows[1]->PlayerImage->Enabled()) << "Ann has no picture";
}

TEST_F(SocialGamesServiceTest, WithoutASignInOrANetworkThisComputersBoardsAnswer) {
  const std::vector<HighScoreRow*> guest = ShownRows();
  ASSERT_EQ(guest.size(), 1U);
  EXPECT_EQ(guest[0]->PlayerNameLabel->GetText(), "Local");
  EXPECT_TRUE(social.Requests().empty()) << "a guest sends nothing";

  // Closed and given time to finish, so that the next ShownRows opens the popup anew and reads the
  // board again.
  engine.FindObjectOfType<HighScorePopup>(true)->SetPopupStatusTo(false);
  engine.Advance(1.0);
  SignIn();
  // The token is still stored, so only the missing network can lead back to the local board.
  social.Offline();
  const std::vector<HighScoreRow*> offline = ShownRows();
  ASSERT_EQ(offline.size(), 1U);
  EXPECT_EQ(offline[0]->PlayerNameLabel->GetText(), "Local");
}

}  // namespace
}  // namespace services
