/*
 * Writes a hand's value into a text component and switches the whole object on or off to match.
 * Awake has to run before ChangePosition, which moves the label through the transform pointer
 * stored there.
 */
#include "table/CardValueScript.h"

#include "engine/GameObject.h"
#include "engine/Text.h"

#include <utility>

namespace table {

void CardValueScript::Awake() {
  RectTrans = &GetTransform();
  if (!CardValueText) {
    engine::GameObject& object = GetGameObject();
    auto* own = object.GetComponent<engine::Text>();
    CardValueText = own != nullptr ? own : &object.AddComponent<engine::Text>();
  }
  SetObjectStatusTo(false);
}

void CardValueScript::SetCardVal(std::string Val) {
  // Taken before Val is moved from, because afterwards the string no longer tells whether it was
  // empty.
  const bool shown = !Val.empty();
  if (engine::Text* text = CardValueText.Get()) {
    text->SetText(std::move(Val));
  }
  SetObjectStatusTo(shown);
}

void CardValueScript::ChangePosition(engine::Vector3 position) {
  RectTrans->SetPosition(position);
  RectTrans->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void CardValueScript::SetObjectStatusTo(bool Status) { GetGameObject().SetActive(Status); }

std::string CardValueScript::Text() const {
  const engine::Text* text = CardValueText.Get();
  return text != nullptr ? text->GetText() : std::string();
}

}  // namespace table
