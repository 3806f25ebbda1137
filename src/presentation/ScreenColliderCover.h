// A cover over the whole camera view that takes every tap while it is shown, so nothing
// behind it reacts (the table during a scene's first second, a transition). When it starts
// it stretches its tap area over the view and steps aside 1 s later. Lives on its own
// object, with the one TapArea it takes its taps with; taps do nothing else.
#pragma once

#include "engine/Component.h"

namespace engine {
class Screen;
class TapArea;
}  // namespace engine

namespace presentation {

class ScreenColliderCover : public engine::Component {
 public:
  static constexpr double kHideDelay = 1.0;  // seconds from SetObjectStatusTo(false)

  engine::Screen* OrthoCam = nullptr;  // the engine's camera, which outlives the cover

  // Takes the object's tap area, or adds one.
  void Awake() override;
  // Covers the camera's view, in front of its siblings, and hides after kHideDelay.
  void Start() override;
  // True shows the cover at once, in front of its siblings; false hides it after
  // kHideDelay.
  void SetObjectStatusTo(bool status);
  void EnablePopup();
  void DisablePopup();
  bool IsShown() const;

 private:
  void CoverView();
  void BringToFront();

  engine::TapArea* cover_ = nullptr;  // on this object
};

}  // namespace presentation
