// One chip on the table: its denomination, while it lies in a bet or travels between a hand
// and the dealer. Made and owned by the chip creator of a participant; hands only list it.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"

namespace table {

class ChipScript : public engine::Component {
 public:
  core::ChipType MyType = core::ChipType::None;
};

}  // namespace table
