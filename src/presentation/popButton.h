// A yes or no button of a popup. A press raises the engine's OnButtonClick with the
// answer the button stands for, so whatever listens can react without knowing which popup
// asked; the screen that builds the popup subscribes its handlers and must remove them
// before they outlive what they touch. Lives on the object of its Button.
#pragma once

#include "core/GameEnums.h"
#include "engine/ListenerList.h"
#include "engine/PerEngine.h"

namespace engine {
class Button;
}  // namespace engine

namespace presentation {

class popButton : public engine::Component {
 public:
  // Handlers are added with Add (which returns their id) and removed with Remove(id).
  static inline const engine::PerEngine<engine::ListenerList<core::PopupButtonType>> OnButtonClick;

  core::PopupButtonType MyType = core::PopupButtonType::No;
  engine::Button* button = nullptr;  // on this object, looked up when created

  void Awake() override;

 private:
  void RaiseClick();
};

}  // namespace presentation
