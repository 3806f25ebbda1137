// The games service of a player signed in to the social network: each score goes to the
// social network's shared leaderboard ("coins" or "hands", from the operator's two board ids)
// as well as to the local boards, and a board is read from the social network, with every
// player of the server in it, while the player is signed in and the network answers. Without a
// sign-in, or when the network cannot be read, the local boards answer: they stay the offline
// fallback. Owned by the game's outside services on one engine, which outlives it.
#pragma once

#include "services/GamesService.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace services {

class SocialGamesService final : public GamesService {
 public:
  static constexpr const char* kCoinsBoard = "coins";
  static constexpr const char* kHandsBoard = "hands";

  SocialGamesService(engine::Engine& engine, std::unique_ptr<GamesService> local,
                     std::string coinsBoardId, std::string handsPlayedBoardId);

  void SignIn(SignInDone done) override { local_->SignIn(std::move(done)); }
  bool IsSignedIn() const override { return local_->IsSignedIn(); }
  void ReportScore(int score, std::string_view boardId, ReportDone done) override;
  void ReadBoard(std::string_view boardId, int limit, RowsRead done) override;

 private:
  // The social network's name of the board, or empty for a board it does not keep.
  std::string ServerBoard(std::string_view boardId) const;

  engine::Engine& engine_;
  std::shared_ptr<GamesService> local_;  // shared with answers still on their way
  std::string coinsBoardId_;
  std::string handsPlayedBoardId_;
};

}  // namespace services
