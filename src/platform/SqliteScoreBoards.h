// The leaderboards kept on this computer: each board holds every player's best score, in the
// table leaderboard_scores of an SQLite file (the preferences database), on disk before Submit
// returns. Owned by the games service that reports to it; opened after the preference store,
// which owns the recovery of a damaged file, so this store never moves or replaces the file.
// It never throws: an unusable file is logged and the boards are kept in memory for the run.
#pragma once

#include "platform/SqliteDatabase.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SqliteScoreBoards {
 public:
  struct Row {
    std::string player;
    int score = 0;
    int rank = 0;  // 1 for the best; equal scores share a rank ("1, 2, 2, 4")
  };

  // Opens or creates the database at `file` and the table in it.
  static std::unique_ptr<SqliteScoreBoards> Open(const std::filesystem::path& file);

  ~SqliteScoreBoards() = default;
  SqliteScoreBoards(const SqliteScoreBoards&) = delete;
  SqliteScoreBoards& operator=(const SqliteScoreBoards&) = delete;

  // Keeps `score` as the player's entry on the board unless the entry is already as high;
  // false (logged) when it could not be stored.
  bool Submit(std::string_view board, std::string_view player, int score);
  // At most `limit` rows of the board, best first; equal scores in the order they were
  // reached. Empty (logged) when the board cannot be read.
  std::vector<Row> Rows(std::string_view board, int limit) const;

 private:
  using Failure = SqliteDatabase::Failure;

  SqliteScoreBoards() = default;
  Failure Connect(const std::filesystem::path& file);

  SqliteDatabase database_;
  SqliteDatabase::Statement submit_;
  std::filesystem::path file_;
};

}  // namespace platform
