// One of the table's action buttons (Deal, 2X, Hit, Split, Stand, Clear, Rebet, the stood
// button). Beside the request to show or hide it carries its own enable flag, so a phase can
// rule a button out while the whole row is shown at once. Lives on the button's object, next
// to the engine::Button it takes when created; it never decides a phase itself.
#pragma once

#include "engine/Component.h"

#include <optional>

namespace engine {
class Button;
}  // namespace engine

namespace table {

class BlackJackButton : public engine::Component {
 public:
  engine::Button* button = nullptr;  // on this object
  // The enable flag; write it through ButtonActiveStateIs so the object follows at once.
  bool Active = true;

  void Awake() override;

  // Records the requested visibility; the object shows only while it and Active both hold.
  void SetObjectStatusTo(bool status);
  void ButtonActiveStateIs(bool status);
  // Whether the button reacts to presses.
  void ObjectActiveStateIs(bool status);
  bool GetButtonInteractableStatus() const;

 private:
  void ApplyVisibility();

  // The last requested visibility; until the first request, how the object was built.
  std::optional<bool> requested_;
};

}  // namespace table
