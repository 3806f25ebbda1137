// One row of a leaderboard as the games service gives it: who, their score and their rank.
// A plain value record, copied into the high-score popup's rows.
#pragma once

#include "engine/Sprite.h"

#include <string>

namespace services {

struct HighScoreData {
  std::string PlayerName;
  int PlayerScore = 0;
  int PlayerRank = 0;  // 1 for the best
  std::string UserID;
  engine::SpriteRef Photo;  // null: the row shows no picture
};

}  // namespace services
