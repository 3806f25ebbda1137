// The games service of a computer without a platform account: the boards live in the
// preferences database (or in memory), and the signed-in player is whoever plays under the
// current name, so on a shared computer every name gets a row of its own, as on an arcade
// table. Each board keeps every player's best score. Owned by the game's outside services;
// it answers every call at once.
#pragma once

#include "platform/SqliteScoreBoards.h"
#include "services/GamesService.h"

#include <filesystem>
#include <memory>
#include <string>

namespace services {

class LocalGamesService final : public GamesService {
 public:
  static constexpr const char* kGuestName = "Guest";

  // Boards kept in the database at `file`.
  static std::unique_ptr<LocalGamesService> Open(const std::filesystem::path& file);
  // Boards kept for this run only.
  static std::unique_ptr<LocalGamesService> InMemory();

  void SignIn(SignInDone done) override;
  bool IsSignedIn() const override { return signedIn_; }
  void ReportScore(int score, std::string_view boardId, ReportDone done) override;
  void ReadBoard(std::string_view boardId, int limit, RowsRead done) override;

 private:
  explicit LocalGamesService(std::unique_ptr<platform::SqliteScoreBoards> boards);
  // The name the player plays under now ("Guest" before one is set).
  static std::string PlayerName();

  std::unique_ptr<platform::SqliteScoreBoards> boards_;
  bool signedIn_ = false;
};

}  // namespace services
