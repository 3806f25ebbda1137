// Holds the recipe of the dealer's participant for a scene that makes its dealer from a
// template of its own. It has no behaviour: whoever makes the dealer reads the recipe.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"

namespace table {

class Dealermaker : public engine::Component {
 public:
  engine::Template DealerTemplate;  // builds a CardPlayer
};

}  // namespace table
