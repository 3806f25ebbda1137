/*
 * Runs the score boards against a real SQLite file in a temporary folder and reads them back as
 * short text rows, so one comparison covers player, score, order and rank. Scores go in through
 * Submit and come out through Rows. Two tests also look past the open object: one closes and
 * reopens the file, another queries the table directly. The captured log shows whether opening or
 * submitting raised a complaint.
 */
#include "platform/SqliteScoreBoards.h"

#include "SqliteFiles.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// "player:score:rank" per row, best first.
std::vector<std::string> Listed(const SqliteScoreBoards& boards, const char* board,
                                int limit = 100) {
  // The rows stay in the order the boards return them, so comparing whole vectors checks the
  // sorting too.
  std::vector<std::string> rows;
  for (const SqliteScoreBoards::Row& row : boards.Rows(board, limit)) {
    rows.push_back(row.player + ":" + std::to_string(row.score) + ":" + std::to_string(row.rank));
  }
  return rows;
}

// The members depend on their order: the folder must exist before the path built from it, and the
// log capture before Open, which may report. Destruction runs in reverse, so the boards are gone
// before the folder object is.
class SqliteScoreBoardsTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  LogCapture log_;
  // The fixture does not create the "data" folder itself, so Open has to cope with a parent folder
  // that may be missing.
  fs::path file_ = folder_.Path() / "data" / "preferences.sqlite3";
  std::unique_ptr<SqliteScoreBoards> boards_ = SqliteScoreBoards::Open(file_);
};

TEST_F(SqliteScoreBoardsTest, EachPlayerKeepsTheBestScoreReported) {
  ASSERT_TRUE(boards_->Submit("coins", "Ada", 5000));
  ASSERT_TRUE(boards_->Submit("coins", "Ada", 3000));  // a poorer hand later
  EXPECT_EQ(Listed(*boards_, "coins"), std::vector<std::string>{"Ada:5000:1"});
  ASSERT_TRUE(boards_->Submit("coins", "Ada", 9000));
  EXPECT_EQ(Listed(*boards_, "coins"), std::vector<std::string>{"Ada:9000:1"});
  // A lower score is a normal submission: Submit returns true, the stored best stays, and nothing
  // is logged at warning level or above.
  EXPECT_EQ(log_.CountFrom(spdlog::level::warn), 0u) << log_.Text();
}

TEST_F(SqliteScoreBoardsTest, RowsAreRankedBestFirstAndEqualScoresShareARank) {
  for (const auto& [player, score] : std::vector<std::pair<const char*, int>>{
           {"Cy", 300}, {"Ada", 500}, {"Bo", 300}, {"Di", 100}, {"Ed", 700}}) {
    ASSERT_TRUE(boards_->Submit("coins", player, score));
  }
  // A rank is one more than the number of strictly better scores. Both 300s have two above them
  // and share rank 3; 100 has four above it and gets 5, so rank 4 is skipped. Between equals, the
  // earlier one is listed first.
  EXPECT_EQ(Listed(*boards_, "coins"),
            (std::vector<std::string>{"Ed:700:1", "Ada:500:2", "Cy:300:3", "Bo:300:3", "Di:100:5"}))
      << "Cy reached 300 before Bo";
  EXPECT_EQ(Listed(*boards_, "coins", 2), (std::vector<std::string>{"Ed:700:1", "Ada:500:2"}));
  // Bo improving to 300 again does not overtake Cy; going past does.
  ASSERT_TRUE(boards_->Submit("coins", "Bo", 301));
  // With 301 Bo takes rank 3 alone, and the limit of 3 cuts off Cy at 300.
  EXPECT_EQ(Listed(*boards_, "coins", 3),
            (std::vector<std::string>{"Ed:700:1", "Ada:500:2", "Bo:301:3"}));
}

TEST_F(SqliteScoreBoardsTest, BoardsAreSeparateAndOutlastTheConnection) {
  ASSERT_TRUE(boards_->Submit("coins", "Ada", 120000));
  ASSERT_TRUE(boards_->Submit("hands", "Ada", 12));
  // Closing the first connection before opening the second means the rows below have to come from
  // the file, not from memory.
  boards_.reset();
  const auto reopened = SqliteScoreBoards::Open(file_);
  EXPECT_EQ(Listed(*reopened, "coins"), std::vector<std::string>{"Ada:120000:1"});
  EXPECT_EQ(Listed(*reopened, "hands"), std::vector<std::string>{"Ada:12:1"});
  EXPECT_TRUE(Listed(*reopened, "unknown").empty());
}

TEST_F(SqliteScoreBoardsTest, NamesAreStoredAsTheyAreNeverAsSql) {
  const std::string tricky = "Bobby'); DROP TABLE leaderboard_scores;--";
  ASSERT_TRUE(boards_->Submit("coins", tricky, 10));
  ASSERT_TRUE(boards_->Submit("coins'--", "Ada", 20));
  EXPECT_EQ(Listed(*boards_, "coins"), std::vector<std::string>{tricky + ":10:1"});
  EXPECT_EQ(Listed(*boards_, "coins'--"), std::vector<std::string>{"Ada:20:1"});
  // The count spans both boards: one row for each submission, and the table is still there despite
  // the DROP TABLE text in the name.
  EXPECT_EQ(RunSql(file_, "SELECT count(*) FROM leaderboard_scores"),
            std::vector<std::string>{"2"});
}

TEST_F(SqliteScoreBoardsTest, AnUnusableFileIsReportedAndTheBoardsLastForTheRun) {
  const fs::path blocked = folder_.Path() / "blocked";
  // A plain file takes the name that the path below needs as a folder, so that folder cannot be
  // made. The unnamed stream closes at the end of the statement, before Open runs.
  std::ofstream(blocked) << "a file where a folder should be";
  const auto boards = SqliteScoreBoards::Open(blocked / "preferences.sqlite3");
  EXPECT_TRUE(log_.Has(spdlog::level::err, "Leaderboards", "this run only")) << log_.Text();
  // Open still returns a working object after the failure, so callers can submit and list without
  // a special case.
  ASSERT_TRUE(boards->Submit("coins", "Ada", 40));
  EXPECT_EQ(Listed(*boards, "coins"), std::vector<std::string>{"Ada:40:1"});
}

}  // namespace
}  // namespace platform::testing
