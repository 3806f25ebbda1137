// The highlight over the chosen gift of the gift popup: shown, hidden and moved by the popup.
#pragma once

#include "engine/Component.h"

namespace social {

class GIftSelection : public engine::Component {
 public:
  void SetSelectionStatusTo(bool status);
  void SetSelectionPosition(float x, float y);
};

}  // namespace social
