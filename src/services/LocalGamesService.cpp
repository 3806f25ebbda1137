/*
 * Answers the leaderboard calls from a SQLite score table, running a given callback before the
 * call returns. Scores are filed under the player name current at that moment, and reports are
 * refused until SignIn has run on this object. Empty callbacks are accepted.
 */
#include "services/LocalGamesService.h"

#include "core/GameData.h"

#include <utility>

namespace services {

std::unique_ptr<LocalGamesService> LocalGamesService::Open(const std::filesystem::path& file) {
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<LocalGamesService>(
      new LocalGamesService(platform::SqliteScoreBoards::Open(file)));
}

std::unique_ptr<LocalGamesService> LocalGamesService::InMemory() { return Open(":memory:"); }

LocalGamesService::LocalGamesService(std::unique_ptr<platform::SqliteScoreBoards> boards)
    : boards_(std::move(boards)) {}

std::string LocalGamesService::PlayerName() {
  const std::optional<std::string>& name = core::GameData::PlayerName;
  return name && !name->empty() ? *name : std::string(kGuestName);
}

// Nothing to ask: this computer's player is always known.
void LocalGamesService::SignIn(SignInDone done) {
  signedIn_ = true;
  if (done) {
    done(true);
  }
}

void LocalGamesService::ReportScore(int score, std::string_view boardId, ReportDone done) {
  // Before sign-in the && stops short: the database is not touched and the caller is told false.
  const bool stored = signedIn_ && boards_->Submit(boardId, PlayerName(), score);
  if (done) {
    done(stored);
  }
}

void LocalGamesService::ReadBoard(std::string_view boardId, int limit, RowsRead done) {
  std::vector<HighScoreData> rows;
  for (platform::SqliteScoreBoards::Row& row : boards_->Rows(boardId, limit)) {
    HighScoreData data;
    // Copied first, because the next line moves the string out of the row.
    data.PlayerName = row.player;
    data.UserID = std::move(row.player);
    data.PlayerScore = row.score;
    data.PlayerRank = row.rank;
    rows.push_back(std::move(data));
  }
  if (done) {
    done(std::move(rows));
  }
}

}  // namespace services
