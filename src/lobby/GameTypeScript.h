// A picture of the chosen game mode: when it starts, the image on its object shows the
// single-player or the shared-table picture, and keeps its own picture for any other mode.
// Lives beside that image.
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace lobby {

class GameTypeScript : public engine::Component {
 public:
  engine::SpriteRef SinglePlayer;
  engine::SpriteRef MultiPlayer;

  void Start() override;
};

}  // namespace lobby
