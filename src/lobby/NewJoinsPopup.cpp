/*
 * Builds one row per new friend when the popup starts, and on collection passes their number to
 * the lobby's controller before emptying the list and hiding.
 */
#include "lobby/NewJoinsPopup.h"

#include "engine/GameObject.h"
#include "lobby/LevelController.h"
#include "lobby/NewJoinRaw.h"

namespace lobby {

void NewJoinsPopup::Start() {
  GUIDiff = GetEngine().GetScreen().ScaleFactor();
  if (NewFBJoins.empty()) {
    GetGameObject().SetActive(false);
  } else {
    LoadNewJoinees();
  }
}

void NewJoinsPopup::LoadNewJoinees() {
  engine::GameObject* content = ContentRect.Get();
  for (std::size_t i = 0; i < NewFBJoins.size(); ++i) {
    engine::GameObject& row = GetEngine().Instantiate(JoinRaw, content);
    engine::Transform& placed = row.GetTransform();
    // Rows grow downwards from the content's origin: with RowHeight 100 and a factor of 2 they sit
    // at 0, -200 and -400. Start has to read GUIDiff first.
    placed.SetLocalPosition({0.0f, -RowHeight * static_cast<float>(i) * GUIDiff, 0.0f});
    placed.SetLocalScale({1.0f, 1.0f, 1.0f});
    if (NewJoinRaw* filled = row.GetComponent<NewJoinRaw>(); filled != nullptr) {
      filled->SetPhotoAndName(NewFBJoins[i].Photo, NewFBJoins[i].Name);
    }
  }
}

void NewJoinsPopup::GetMoneyForNewjoins() {
  if (LevelController* lobby = LevelController::Rerence(); lobby != nullptr) {
    // The count must be read before the list is cleared below.
    lobby->GetChipsForReruiting(static_cast<int>(NewFBJoins.size()));
  }
  // Each friend is rewarded once: collecting again grants nothing.
  NewFBJoins.clear();
  GetGameObject().SetActive(false);
}

}  // namespace lobby
