/*
 * Connects a button's press to the emotion panel, passing the numbers stored on this component;
 * without a panel the press does nothing.
 */
#include "social/ImoButton.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "social/ImotionsInterface.h"

namespace social {

void ImoButton::Awake() {
  Imo_Button = GetGameObject().GetComponent<engine::Button>();
  Imo_Image = GetGameObject().GetComponent<engine::Image>();
  if (engine::Button* button = Imo_Button.Get(); button != nullptr) {
    // The listener holds a weak handle, so a press after this component is gone finds nothing
    // instead of a dangling pointer.
    button->AddListener([self = engine::Weak<ImoButton>(*this)] {
      if (ImoButton* live = self.Get(); live != nullptr) {
        live->ImoButtonClick();
      }
    });
  }
}

void ImoButton::ImoButtonClick() {
  if (ImotionsInterface* panel = ImoInterface.Get(); panel != nullptr) {
    panel->GetClickedImotion(ImoID, PageID);
  }
}

void ImoButton::SetSprite(engine::SpriteRef icon) {
  // The handle is filled in Awake, so an icon set before that is dropped.
  if (engine::Image* image = Imo_Image.Get(); image != nullptr) {
    image->SetSprite(std::move(icon));
  }
}

engine::Vector3 ImoButton::GetPosition() const { return GetTransform().LocalPosition(); }

void ImoButton::SetObjectStatusTo(bool status) { GetGameObject().SetActive(status); }

}  // namespace social
