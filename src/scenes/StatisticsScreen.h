// The table's statistics and history screen: the local player's hands played, won, lost and
// pushed, blackjacks, the biggest win and the return so far, and the last rounds with their
// cards and results, read from the stored hand history each time the screen opens. One per
// table scene, on the screen's object; it reads the history and never changes it.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <array>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace scenes {

class StatisticsScreen : public engine::Component {
 public:
  static constexpr float kRowStep = 22.0f;  // canvas units between history rows

  std::array<engine::Weak<engine::Text>, 3> SummaryLines;
  engine::Weak<engine::GameObject> History;  // the scrolled list; its rows are remade on Open

  void Open();
  void Close();
};

}  // namespace scenes
