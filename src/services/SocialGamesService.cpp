/*
 * Translates the operator's board ids into the social network's board names and sends scores and
 * board requests through SocialNetwork::Graph. ReportScore hands the score and the caller's
 * callback to the local service first and posts the shared copy without a callback. ReadBoard
 * picks one source at the start, and its callback moves on to the local service if the network's
 * answer cannot be used.
 */
#include "services/SocialGamesService.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "lobby/SocialNetwork.h"
#include "services/FriendData.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace services {
namespace {

using Json = nlohmann::json;

constexpr int kMaxRows = 100;  // the most the social network gives of a board

int ClampedScore(const Json& score) {
  // Unsigned is tested first because is_number_integer is true for it too, and a value beyond the
  // int64 range would turn negative when read as signed. 3000000000 becomes 2147483647; -5, 12.5
  // and text become 0.
  if (score.is_number_unsigned()) {
    return static_cast<int>(
        std::min<std::uint64_t>(score.get<std::uint64_t>(), std::numeric_limits<int>::max()));
  }
  return score.is_number_integer()
             ? static_cast<int>(std::clamp<std::int64_t>(score.get<std::int64_t>(), 0,
                                                         std::numeric_limits<int>::max()))
             : 0;
}

// The rows of a board answer, best first, or nothing when it is not one.
std::optional<std::vector<HighScoreData>> ReadRows(const lobby::SocialAnswer& answer) {
  const Json* data = answer.DataList();
  if (data == nullptr) {
    return std::nullopt;
  }
  std::vector<HighScoreData> rows;
  for (const Json& entry : *data) {
    // A bad row is skipped without failing the board, so the result may be empty and still count
    // as an answer. contains must come before the const operator[], which is undefined for a
    // missing key.
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
        !FriendData::IsId(entry["id"].get<std::string>())) {
      continue;
    }
    HighScoreData row;
    row.UserID = entry["id"].get<std::string>();
    row.PlayerName = entry.value("name", std::string());
    row.PlayerScore = ClampedScore(entry.value("score", Json(0)));
    // A missing rank becomes 0, and 250 is stored as 100.
    row.PlayerRank = std::clamp(entry.value("rank", 0), 0, kMaxRows);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

SocialGamesService::SocialGamesService(engine::Engine& engine, std::unique_ptr<GamesService> local,
                                       std::string coinsBoardId, std::string handsPlayedBoardId)
    : engine_(engine),
      local_(std::move(local)),
      coinsBoardId_(std::move(coinsBoardId)),
      handsPlayedBoardId_(std::move(handsPlayedBoardId)) {}

std::string SocialGamesService::ServerBoard(std::string_view boardId) const {
  if (boardId == coinsBoardId_) {
    return kCoinsBoard;
  }
  return boardId == handsPlayedBoardId_ ? kHandsBoard : std::string();
}

void SocialGamesService::ReportScore(int score, std::string_view boardId, ReportDone done) {
  local_->ReportScore(score, boardId, std::move(done));
  lobby::SocialNetwork& network = lobby::SocialNetwork::Of(engine_);
  const std::string board = ServerBoard(boardId);
  // By now the local service has the score, so this return skips just the shared copy.
  if (!network.IsLoggedIn() || board.empty() || score < 0) {
    return;
  }
  // A report that fails is not retried: the next settled hand reports the newer score.
  network.Graph("POST", "/scores", {{"board", board}, {"score", score}}, nullptr);
}

void SocialGamesService::ReadBoard(std::string_view boardId, int limit, RowsRead done) {
  lobby::SocialNetwork& network = lobby::SocialNetwork::Of(engine_);
  const std::string board = ServerBoard(boardId);
  if (!network.IsLoggedIn() || board.empty()) {
    local_->ReadBoard(boardId, limit, std::move(done));
    return;
  }
  // A limit of 500 asks for 100 rows and 0 asks for 1, while the local fallback gets the caller's
  // own number. The callback holds the local service by shared pointer and the id as a string, not
  // this object or the caller's view, since the answer may come after both are gone.
  network.Graph(fmt::format("/leaderboards/{}?limit={}", board, std::clamp(limit, 1, kMaxRows)),
                [local = local_, id = std::string(boardId), limit,
                 done = std::move(done)](const lobby::SocialAnswer& answer) mutable {
                  std::optional<std::vector<HighScoreData>> rows;
                  if (answer.Succeeded()) {
                    rows = ReadRows(answer);
                  }
                  if (!rows) {
                    engine::Log().info(
                        "the shared leaderboard cannot be read; showing this "
                        "computer's");
                    local->ReadBoard(id, limit, std::move(done));
                    return;
                  }
                  done(std::move(*rows));
                });
}

}  // namespace services
