// A plain yes/no popup (the quit question, the low-balance notice): an object that is shown
// in front of its siblings or hidden, at once. What its buttons do is wired by the screen
// that builds it; the popup itself only knows whether it is open. Lives on its own object.
#pragma once

#include "engine/Component.h"

namespace presentation {

class BasicPopup : public engine::Component {
 public:
  bool popupStatus = false;  // the last status set through SetObjectStatusTo

  // Hides the popup, unless it was shown or hidden before it started (an object built
  // hidden starts on its first showing).
  void Start() override;
  // Brings the popup in front of its siblings, then shows or hides it.
  void SetObjectStatusTo(bool status);
  // Shows the popup in front of its siblings, at once.
  void EnablePopUp();
  void DisablePopUp();
  bool IsOpen() const;

 private:
  bool statusSet_ = false;
};

}  // namespace presentation
