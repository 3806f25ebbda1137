// Makes and keeps one participant's chips: it builds each chip from the chip template with the
// picture of its denomination, lists the chips on the table, sends them off together, and
// destroys them once they were taken back. One per participant, on the participant's object;
// the chips are children of that object. It never books money: placing a chip into a bet is
// the participant's business.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "table/ChipScript.h"

#include <cstddef>
#include <vector>

namespace table {

class ChipCreator : public engine::Component {
 public:
  static constexpr std::size_t kChipPictureCount = 6;

  engine::Template DummyChip;  // every chip is a copy of it
  // The chip pictures of 100, 500, 1000, 5000, 10000 and 50, in that order; the other
  // denominations have none.
  std::vector<engine::SpriteRef> ChipSprites;
  std::vector<engine::Weak<ChipScript>> ChipsCreated;  // the participant's chips on the table
  std::vector<engine::Weak<ChipScript>> DumpedChips;   // taken back, waiting to be destroyed
  std::vector<core::ChipType> ChipsTypeSaved;          // nothing adds to it

  // Fills a creator with the default content for runs without a scene file: the six pictures
  // "Chip100", "Chip500", "Chip1000", "Chip5000", "Chip10000", "Chip50" (0.5 x 0.5 world
  // units) and a chip template with a picture renderer and a ChipScript.
  static void AddDefaultContent(ChipCreator& creator);

  // Positions are in the world. Both return nullptr (logged) when the template makes no chip.
  ChipScript* CreateChip(core::ChipType chipType, engine::Vector3 ChipInitialPosition,
                         engine::Vector3 DestinationPosition, bool Animate);
  ChipScript* CreateNewChip(core::ChipType ChType, engine::Vector3 ChipInitialPosition,
                            engine::Vector3 DestinationPosition, bool Anim);
  // Null for 10, 100000, 1000000 and for a picture missing from ChipSprites (logged).
  engine::SpriteRef GetSprite(core::ChipType chipType) const;
  void MoveChipToZone(engine::Vector3 ChipZone);  // world; each chip after 0.6 to 1 s
  void DumpChips();
  void RemoveChips();
};

}  // namespace table
