/*
 * Picks the sprite for the image on the same object once, at the start, from the mode held in
 * GameData; a mode chosen later is not followed.
 */
#include "lobby/GameTypeScript.h"

#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace lobby {

void GameTypeScript::Start() {
  // Looked up here and not kept, since nothing uses the image after Start.
  auto* image = GetGameObject().GetComponent<engine::Image>();
  if (image == nullptr) {
    engine::Log().error("GameTypeScript on \"{}\" has no image to show the mode in",
                        GetGameObject().Name());
    return;
  }
  switch (core::GameData::CurrentGameType) {
    case core::GameType::SinglePlayer:
      image->SetSprite(SinglePlayer);
      break;
    case core::GameType::Multiplayer:
      image->SetSprite(MultiPlayer);
      break;
    case core::GameType::None:
      break;
  }
}

}  // namespace lobby
