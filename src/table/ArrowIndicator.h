// The single player's current-hand arrow after a split: shown over the hand being played,
// moved when play moves to the other hand, hidden when the turn ends. The scene object named
// "CurrentHandIndicator"; its bobbing animation plays on a child while it is shown, so it
// never fights the arrow's own position. Display only.
#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

namespace engine {
class Animation;
}  // namespace engine

namespace table {

class ArrowIndicator : public engine::Component {
 public:
  static constexpr const char* kObjectName = "CurrentHandIndicator";
  static constexpr const char* kClip = "ArrowBounce";  // loops by its own end event

  engine::Weak<engine::Animation> Anim;  // on the arrow's picture

  void Awake() override;
  void Start() override;  // hidden
  // True plays the animation and shows the arrow; false stops it and hides the arrow.
  void SetObjectStatusTo(bool status);
  void SpawnArrow(engine::Vector3 CurrentPlayerPosition);  // shows it there
  void SetPosition(engine::Vector3 position);              // world
};

}  // namespace table
