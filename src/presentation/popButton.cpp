#include "presentation/popButton.h"

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Weak.h"

namespace presentation {

void popButton::Awake() {
  button = GetGameObject().GetComponent<engine::Button>();
  if (button == nullptr) {
    engine::Log().warn("popup button \"{}\" has no button to press", GetGameObject().Name());
    return;
  }
  // The press is what raises the event, with this button's answer; nothing else does.
  // Weak: the button may outlive this component.
  button->AddListener([self = engine::Weak<popButton>(*this)] {
    if (popButton* live = self.Get(); live != nullptr) {
      live->RaiseClick();
    }
  });
}

void popButton::RaiseClick() { OnButtonClick->Notify(*this, MyType); }

}  // namespace presentation
