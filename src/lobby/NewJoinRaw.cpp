/*
 * Puts a given picture and name on one row's elements, skipping either element that is not there.
 */
#include "lobby/NewJoinRaw.h"

#include "engine/Image.h"
#include "engine/Text.h"

namespace lobby {

void NewJoinRaw::SetPhotoAndName(engine::SpriteRef photo, std::string name) {
  if (engine::Image* image = ProfileImage.Get(); image != nullptr) {
    image->SetSprite(std::move(photo));
  }
  if (engine::Text* text = PlayerNameText.Get(); text != nullptr) {
    text->SetText(std::move(name));
  }
}

}  // namespace lobby
