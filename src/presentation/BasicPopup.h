// A plain yes/no popup (the quit question, the low-balance notice): an object that is shown
// in front of its siblings or hidden, at once. What its buttons do is wired by the screen
// that builds it; the popup itself only knows whether it is open. Hides when it starts
// unless shown or hidden before. Lives on its own object.
#pragma once

#include "presentation/StartsHidden.h"

namespace presentation {

class BasicPopup : public StartsHidden {
 public:
  bool popupStatus = false;  // the last status set through SetObjectStatusTo

  // Brings the popup in front of its siblings, then shows or hides it.
  void SetObjectStatusTo(bool status);
  // Shows the popup in front of its siblings, at once.
  void EnablePopUp();
  void DisablePopUp();
  bool IsOpen() const;

 private:
  void HideAtStart() override { DisablePopUp(); }
};

}  // namespace presentation
