// The popup that rewards the friends who newly joined the game: one row per friend,
// stacked down the scrolling content, and 100000 coins each when collected. With nobody
// to reward it hides itself when it starts. Whoever builds the popup hands it the list
// (NewFBJoins); lives on its own object.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"

#include <string>
#include <vector>

namespace lobby {

class NewJoinsPopup : public engine::Component {
 public:
  // A friend who newly joined.
  struct NewJoin {
    std::string Name;
    engine::SpriteRef Photo;
  };

  engine::Template JoinRaw;                      // builds one row with its NewJoinRaw
  float RowHeight = 1.0f;                        // world units per row at scale factor 1
  engine::Weak<engine::GameObject> ContentRect;  // the rows' parent, scrolled as a whole
  float GUIDiff = 1.0f;                          // the screen's scale factor, at start
  std::vector<NewJoin> NewFBJoins;

  void Start() override;
  void LoadNewJoinees();
  void GetMoneyForNewjoins();
};

}  // namespace lobby
