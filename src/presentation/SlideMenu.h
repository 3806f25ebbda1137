// A menu that slides out of the screen's edge and back by running its clip (kClipName)
// forward and backward; after sliding back in it stays active, only SetObjectStatusTo
// hides it. Lives on the menu's own object, beside its Animation; the screen that builds
// it wires the button that toggles it.
#pragma once

#include "engine/Component.h"

#include <string_view>

namespace engine {
class Animation;
}  // namespace engine

namespace presentation {

class SlideMenu : public engine::Component {
 public:
  static constexpr std::string_view kClipName = "Slide";

  engine::Animation* Anim = nullptr;  // on this object, looked up when created
  bool SlidedStatus = false;          // the menu is slid out

  void Awake() override;
  // Hides the menu, unless it was shown, hidden or toggled before it started (an object
  // built hidden starts on its first showing).
  void Start() override;
  // Activates the menu and slides it out, or back in when it is out.
  void ToggleMenu();
  // Shows or hides the menu at once, wherever it has slid.
  void SetObjectStatusTo(bool status);

 private:
  bool statusSet_ = false;
};

}  // namespace presentation
