#include "platform/SqliteScoreBoards.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <optional>

namespace platform {
namespace {

using engine::Log;

constexpr const char* kInMemory = ":memory:";

// `reached` orders equal scores: whoever got there first stays in front.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS leaderboard_scores("
    "board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, "
    "reached INTEGER NOT NULL, PRIMARY KEY(board, player))";

constexpr const char* kSubmit =
    "INSERT INTO leaderboard_scores(board, player, score, reached) "
    "VALUES(?1, ?2, ?3, (SELECT ifnull(max(reached), 0) + 1 FROM leaderboard_scores)) "
    "ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, reached = excluded.reached "
    "WHERE excluded.score > leaderboard_scores.score";

constexpr const char* kRows =
    "SELECT player, score, rank() OVER (ORDER BY score DESC) FROM leaderboard_scores "
    "WHERE board = ?1 ORDER BY score DESC, reached ASC LIMIT ?2";

}  // namespace

std::unique_ptr<SqliteScoreBoards> SqliteScoreBoards::Open(const std::filesystem::path& file) {
  std::unique_ptr<SqliteScoreBoards> boards(new SqliteScoreBoards());
  if (const Failure failure = boards->Connect(file)) {
    Log().error("Leaderboards: cannot use {}: {}; scores will last for this run only",
                file.string(), failure->message);
    if (const Failure inMemory = boards->Connect(kInMemory)) {
      Log().error("Leaderboards: no scores can be kept: {}", inMemory->message);
    }
  }
  return boards;
}

SqliteScoreBoards::Failure SqliteScoreBoards::Connect(const std::filesystem::path& file) {
  submit_.reset();
  file_ = file;
  Failure failure = database_.Open(file);
  if (!failure) {
    failure = database_.Execute("PRAGMA synchronous=FULL");
  }
  if (!failure) {
    failure = database_.Execute(kCreateTable);
  }
  if (!failure) {
    failure = database_.Prepare(kSubmit, submit_);
  }
  if (failure) {
    submit_.reset();
    database_.Close();
    return failure;
  }
  // Shares the file with the preference store's connection, as the hand history does.
  if (file != kInMemory) {
    if (const std::optional<std::string> problem = database_.SwitchToWriteAheadLog()) {
      Log().warn("Leaderboards: {} keeps a rollback journal ({})", file.string(), *problem);
    }
  }
  return std::nullopt;
}

bool SqliteScoreBoards::Submit(std::string_view board, std::string_view player, int score) {
  if (!database_.IsOpen()) {
    return false;
  }
  sqlite3_stmt* statement = submit_.get();
  const bool stored = SqliteDatabase::BindText(statement, 1, board) &&
                      SqliteDatabase::BindText(statement, 2, player) &&
                      sqlite3_bind_int(statement, 3, score) == SQLITE_OK &&
                      SqliteDatabase::Step(statement);
  // The bound texts are views of the caller's strings.
  sqlite3_clear_bindings(statement);
  if (!stored) {
    Log().error("Leaderboards: cannot store {} for \"{}\" on {}: {}", score, player, board,
                database_.LastError(file_.string()).message);
  }
  return stored;
}

std::vector<SqliteScoreBoards::Row> SqliteScoreBoards::Rows(std::string_view board,
                                                            int limit) const {
  std::vector<Row> rows;
  if (!database_.IsOpen()) {
    return rows;
  }
  SqliteDatabase::Statement select;
  Failure failure = database_.Prepare(kRows, select);
  if (!failure && (!SqliteDatabase::BindText(select.get(), 1, board) ||
                   sqlite3_bind_int(select.get(), 2, limit) != SQLITE_OK)) {
    failure = database_.LastError(kRows);
  }
  if (!failure) {
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
      rows.push_back(Row{std::string(SqliteDatabase::ColumnText(select.get(), 0)),
                         sqlite3_column_int(select.get(), 1), sqlite3_column_int(select.get(), 2)});
    }
    if (code != SQLITE_DONE) {
      failure = database_.LastError(kRows);
    }
  }
  if (failure) {
    Log().error("Leaderboards: cannot read {} from {}: {}", board, file_.string(),
                failure->message);
    rows.clear();
  }
  return rows;
}

}  // namespace platform
