// A coin label that can count up by a fixed step on a repeating call until it reaches its
// new count. Nothing at the table starts it yet; it only writes its own label.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class Text;
}  // namespace engine

namespace table {

class PlayerScoreBox : public engine::Component {
 public:
  engine::Weak<engine::Text> CoinLabel;
  int CurrentCoinCount = 0;
  int NewCoinCount = 0;
  int IncrementValue = 0;  // coins per step

  void ScoreNumberAnimation();
};

}  // namespace table
