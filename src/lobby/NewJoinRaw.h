// One row of the new-joins popup: a friend's picture and name. Made from the popup's row
// template; lives on the row's own object.
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lobby {

class NewJoinRaw : public engine::Component {
 public:
  engine::Weak<engine::Image> ProfileImage;
  engine::Weak<engine::Text> PlayerNameText;

  void SetPhotoAndName(engine::SpriteRef photo, std::string name);
};

}  // namespace lobby
