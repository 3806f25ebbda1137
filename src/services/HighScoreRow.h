// One row of the high-score popup: the player's rank, name, score, picture and medal. Lives
// on the row's own object, made from the popup's row template; it only shows what it is given.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"
#include "services/HighScoreData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace services {

class HighScoreRow : public engine::Component {
 public:
  engine::Weak<engine::Text> PlayerNameLabel;
  engine::Weak<engine::Text> PlayerRank;
  engine::Weak<engine::Text> PlayerScore;
  engine::Weak<engine::Image> PlayerImage;  // hidden when the record has no photo
  engine::Weak<engine::Image> Medal;        // set by the popup from the row's place

  // Name, rank and score (in decimal) and the photo from the record.
  void GetHighScoreData(const HighScoreData& record);
};

}  // namespace services
