// A fixed place for a player at the table with a chip point in front of it, used where a
// participant is put without a seat (the player made by CreateGameComponents) and where
// chips are replayed for it. Owned by its scene object; it only answers positions and
// never moves anything.
#pragma once

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

namespace table {

// Chips aimed at a chip point lie loosely around it: x and y each move by up to this much.
inline constexpr float kChipScatter = 0.4f;  // world units

// An offset of x and y each uniform in [-kChipScatter, kChipScatter], z 0. Drawn from the
// cosmetic stream: where a chip lies never decides anything.
engine::Vector3 ChipScatterOffset(engine::Random& cosmetic);

class PlayerPosition : public engine::Component {
 public:
  engine::Weak<engine::GameObject> PlayerChipsArea;  // the chip point

  engine::Vector3 GetPosition() const;  // world
  // The chip point with its scatter, z unchanged; the position itself when the chip point
  // is missing (logged).
  engine::Vector3 GetChipsAreaPosition();
};

}  // namespace table
