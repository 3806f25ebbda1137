/*
 * Writes one leaderboard record into the row's labels and picture, leaving the medal to the popup;
 * a widget that is gone is skipped.
 */
#include "services/HighScoreRow.h"

#include "engine/Image.h"
#include "engine/Text.h"

#include <string>

namespace services {

void HighScoreRow::GetHighScoreData(const HighScoreData& record) {
  if (engine::Text* name = PlayerNameLabel.Get(); name != nullptr) {
    name->SetText(record.PlayerName);
  }
  if (engine::Text* rank = PlayerRank.Get(); rank != nullptr) {
    rank->SetText(std::to_string(record.PlayerRank));
  }
  if (engine::Text* score = PlayerScore.Get(); score != nullptr) {
    score->SetText(std::to_string(record.PlayerScore));
  }
  if (engine::Image* photo = PlayerImage.Get(); photo != nullptr) {
    photo->SetSprite(record.Photo);
    // Set both ways, so filling the row again with a photo shows an image hidden earlier.
    photo->SetEnabled(record.Photo != nullptr);
  }
}

}  // namespace services
