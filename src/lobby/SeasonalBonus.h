// The seasonal bonus object of the table: hides itself when it is created if the player
// has collected the bonus before ("Xmas2020"), so the bonus is granted once per player;
// a press hands the collection to the table's player controller, which grants the coins,
// remembers it and hides the object. Lives on the bonus object, which the table's builder
// also gives the controller as its xmasAnimObj.
#pragma once

#include "engine/Component.h"

namespace engine {
class PreferenceStore;
}  // namespace engine

namespace lobby {

class SeasonalBonus : public engine::Component {
 public:
  void Awake() override;
  void Collect();

  static bool Collected(const engine::PreferenceStore& preferences);
};

}  // namespace lobby
