// The table's turn highlight: a glow drawn pointing left that is shown and turned towards the
// seat whose turn it is. One per table, held by the round controller; it only shows, it never
// decides whose turn it is.
#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace table {

class TurnGlow : public engine::Component {
 public:
  void SetGlowStatusTo(bool status);
  // Turns the glow about the view axis by the unsigned angle, in degrees, between the left
  // direction and the direction from the glow to the world position.
  void RotateChangeGlow(engine::Vector3 Position);
};

}  // namespace table
