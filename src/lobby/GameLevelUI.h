// The player's level display: the level number (from 1) and a bar filled by the hands won
// towards the next level. Drawn when it starts; at the table it hears every settled hand of
// the local player, and after a won one each completed level grants the level-up reward and
// shows the level-up popup. The level is never stored: it follows from "wonCount" each time.
// Lives on its own object; the bar is a separate object whose width is its x scale.
#pragma once

#include "engine/Component.h"
#include "engine/ListenerList.h"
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

  void Awake() override;  // starts hearing the table's settled hands
  void Start() override;
  void OnDestroy() override;
  void SetLevel();
  // SetLevel, and the reward when the hands won just completed a level.
  void UpdateLevel();

 private:
  void ComputeLevel();
  void DrawLevel();
  bool ShouldGrantLevelUp() const;
  void OnLocalHandSettled();

  engine::ListenerList<>::Id settledListener_ = 0;
  int storedWonCount_ = 0;  // "wonCount" after the last settled hand this display heard
};

}  // namespace lobby
