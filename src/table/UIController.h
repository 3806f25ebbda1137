// The table's on-screen controls: the action buttons, the insurance, quit and low-balance
// popups and the way off the table. It turns presses into calls of the player's
// controller. For now it carries the table-wide insurance flag that the payouts read.
#pragma once

#include "engine/Component.h"

namespace table {

class UIController : public engine::Component {
 public:
  // The local player accepted insurance in this round; cleared by the table reset.
  static inline bool isInsuranceTaken = false;
};

}  // namespace table
