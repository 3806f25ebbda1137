// A menu that slides out of the screen's edge and back by running its clip (kClipName)
// forward and backward; after sliding back in it stays active, only SetObjectStatusTo
// hides it. Lives on the menu's own object, beside its Animation; the screen that builds
// it wires the button that toggles it.
#pragma once

#include "presentation/StartsHidden.h"

#include <string_view>

namespace engine {
class Animation;
}  // namespace engine

namespace presentation {

class SlideMenu : public StartsHidden {
 public:
  static constexpr std::string_view kClipName = "Slide";

  engine::Animation* Anim = nullptr;  // on this object, looked up when created
  bool SlidedStatus = false;          // the menu is slid out

  void Awake() override;
  // Activates the menu and slides it out, or back in when it is out.
  void ToggleMenu();
  // Shows or hides the menu at once, wherever it has slid.
  void SetObjectStatusTo(bool status);

 private:
  // Unless it was shown, hidden or toggled before it started.
  void HideAtStart() override { SetObjectStatusTo(false); }
};

}  // namespace presentation
