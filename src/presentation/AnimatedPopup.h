// The base of the popups that open by playing their clip forward from the start and close
// by playing it backward from the end, deactivating their object once the clip has run
// back. Each popup derives from it and decides what else its showing and hiding do (a
// sound first, bringing itself in front). Lives on the popup's own object, beside the
// Animation that holds the clip named kClipName; it never hides the object before the
// closing clip has run. Its showings and hidings count for StartsHidden; a popup that
// starts hidden says how it hides (HideAtStart), the others stay as built.
#pragma once

#include "presentation/StartsHidden.h"

#include <string_view>

namespace engine {
class Animation;
}  // namespace engine

namespace presentation {

class AnimatedPopup : public StartsHidden {
 public:
  static constexpr std::string_view kClipName = "Popup";

  engine::Animation* PopupAnim = nullptr;  // on this object, looked up when created

  // A popup with its own Awake calls this one first.
  void Awake() override;
  // Show and hide at once, without the clip.
  virtual void EnablePopUp();
  virtual void DisablePopUp();
  bool IsOpen() const;

 protected:
  // Activates the object and plays the clip forward from its start.
  void ShowAnimated();
  // Plays the clip backward from its end and calls DisablePopUp after the clip's length.
  void HideAnimated();

 private:
  void HideAtStart() override {}
  bool HasClip() const;
};

}  // namespace presentation
