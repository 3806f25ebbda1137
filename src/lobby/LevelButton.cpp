/*
 * Turns a press into a stored player name and a table request to the lobby controller. The name is
 * written first, so it is in the preferences before the controller starts loading the table's
 * scene.
 */
#include "lobby/LevelButton.h"

#include "core/GameAmounts.h"
#include "core/PreferenceKeys.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "lobby/LevelController.h"

namespace lobby {

void LevelButton::Awake() {
  button = GetGameObject().GetComponent<engine::Button>();
  IMG = GetGameObject().GetComponent<engine::Image>();
}

void LevelButton::PlayButtonClicked() {
  // An empty name is kept as well: the profile header then reads "Guest".
  if (const engine::InputField* field = NameInputField.Get(); field != nullptr) {
    GetEngine().Preferences().SetString(core::PreferenceKeys::kUserName, field->GetText());
  }
  MyLevelData = core::GameAmounts::kFirstTableLimits;
  // In a scene without a controller the press still stores the name.
  if (LevelController* lobby = LevelController::Rerence(); lobby != nullptr) {
    lobby->LevelClicked(MyLevelData);
  }
}

}  // namespace lobby
