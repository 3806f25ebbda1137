/*
 * Checks the local score boards: reports are refused until the player signs in, each player name
 * keeps its best score per board, and boards kept in a file survive a new service. Both helpers
 * turn the callback answers into plain values.
 */
#include "services/LocalGamesService.h"

#include "core/GameData.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace services {
namespace {

class LocalGamesServiceTest : public ::testing::Test {
 protected:
  // The player name is global, so one set by an earlier test would otherwise replace the Guest
  // expected here.
  LocalGamesServiceTest() { core::GameData::ResetToInitialValues(); }

  static std::optional<bool> Report(GamesService& games, int score, const char* board) {
    // Stays empty if the callback has not run by the time ReportScore returns, so comparing with
    // true or false also proves the answer came.
    std::optional<bool> stored;
    games.ReportScore(score, board, [&stored](bool done) { stored = done; });
    return stored;
  }

  // "name:score:rank" per row.
  static std::vector<std::string> Board(GamesService& games, const char* board, int limit = 10) {
    std::vector<std::string> listed;
    games.ReadBoard(board, limit, [&listed](const std::vector<HighScoreData>& rows) {
      for (const HighScoreData& row : rows) {
        EXPECT_EQ(row.UserID, row.PlayerName);
        listed.push_back(row.PlayerName + ":" + std::to_string(row.PlayerScore) + ":" +
                         std::to_string(row.PlayerRank));
      }
    });
    return listed;
  }

  platform::testing::TempFolder folder_;
};

TEST_F(LocalGamesServiceTest, NothingIsStoredBeforeTheSignIn) {
  const auto games = LocalGamesService::InMemory();
  EXPECT_FALSE(games->IsSignedIn());
  EXPECT_EQ(Report(*games, 500, "coins"), false);
  EXPECT_TRUE(Board(*games, "coins").empty());

  std::optional<bool> signedIn;
  games->SignIn([&signedIn](bool done) { signedIn = done; });
  EXPECT_EQ(signedIn, true) << "answered at once";
  EXPECT_TRUE(games->IsSignedIn());
  EXPECT_EQ(Report(*games, 500, "coins"), true);
  EXPECT_EQ(Board(*games, "coins"), std::vector<std::string>{"Guest:500:1"});
}

TEST_F(LocalGamesServiceTest, EveryNamePlayedUnderHasItsRowAndTheBoardsOutlastTheRun) {
  const std::filesystem::path file = folder_.Path() / "preferences.sqlite3";
  {
    // Destroyed at the end of the block, so the second service has to get its boards from the
    // file.
    const auto games = LocalGamesService::Open(file);
    games->SignIn({});
    core::GameData::PlayerName = "Ada";
    Report(*games, 120000, "coins");
    Report(*games, 90000, "coins");  // Ada's best stays
    core::GameData::PlayerName = "Bo";
    Report(*games, 150000, "coins");
    Report(*games, 3, "hands");
  }
  const auto reopened = LocalGamesService::Open(file);
  // The reopened service has not signed in, so reading a board does not depend on it.
  EXPECT_EQ(Board(*reopened, "coins"), (std::vector<std::string>{"Bo:150000:1", "Ada:120000:2"}));
  EXPECT_EQ(Board(*reopened, "coins", 1), std::vector<std::string>{"Bo:150000:1"});
  EXPECT_EQ(Board(*reopened, "hands"), std::vector<std::string>{"Bo:3:1"});
}

}  // namespace
}  // namespace services
