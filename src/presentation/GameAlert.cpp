#include "presentation/GameAlert.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace presentation {

void GameAlert::Awake() { Anim = GetGameObject().GetComponent<engine::Animation>(); }

void GameAlert::ShowAlert(const std::string& text) {
  NoteShownOrHidden();
  if (engine::Text* label = AlertText.Get(); label != nullptr) {
    label->SetText(text);
  }
  engine::GameObject& line = GetGameObject();
  line.SetActive(true);
  line.SetAsLastSibling();
  if (Anim != nullptr && Anim->HasClip("Alert")) {
    Anim->Play("Alert");
  }
  Invoke(&GameAlert::HideAlert, kShowSeconds);
}

void GameAlert::HideAlert() { GetGameObject().SetActive(false); }

std::string GameAlert::ShownText() const {
  const engine::Text* label = AlertText.Get();
  return GetGameObject().ActiveSelf() && label != nullptr ? label->GetText() : std::string();
}

}  // namespace presentation
