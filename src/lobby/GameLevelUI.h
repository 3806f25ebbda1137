// The player's level display: the level number (from 1) and a bar filled by the hands won
// towards the next level. Drawn when it starts; after a won hand the table asks it again,
// and each completed level then grants the level-up reward and shows the level-up popup.
// The level is never stored: it follows from "wonCount" each time. Lives on its own
// object; the bar is a separate object whose width is its x scale.
#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lobby {

class LevelUpAlert;

class GameLevelUI : public engine::Component {
 public:
  static constexpr int kLevelUpFreeType = 4;  // the table's free coins of a level-up (5000)

  engine::Weak<engine::Image> LoadBar;
  engine::Weak<engine::Text> LevelText;
  engine::Vector3 LoaderSize;  // the bar's full scale (x the width), taken when it starts
  engine::Weak<LevelUpAlert> LevelUp;

  void Start() override;
  void SetLevel();
  // SetLevel, and the reward when the hands won just completed a level.
  void UpdateLevel();

 private:
  void ComputeLevel();
  void DrawLevel();
  bool ShouldGrantLevelUp() const;
};

}  // namespace lobby
