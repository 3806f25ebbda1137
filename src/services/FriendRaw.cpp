/*
 * Puts a friend's picture and name into the widgets of one row, skipping a widget that is gone.
 */
#include "services/FriendRaw.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "social/SizedPicture.h"

#include <utility>

namespace services {

void FriendRaw::SetplayerDetails(const engine::SpriteRef& photo, std::string name) {
  if (engine::Image* image = PlayerPhoto.Get(); image != nullptr && photo != nullptr) {
    // SizedLike is given the sprite now on the image, so it must be read before SetSprite replaces
    // it.
    image->SetSprite(social::SizedLike(photo, image->GetSprite()));
  }
  if (engine::Text* text = PlayerNameText.Get(); text != nullptr) {
    text->SetText(std::move(name));
  }
}

void FriendRaw::SetObjectStatusTo(bool status) { GetGameObject().SetActive(status); }

}  // namespace services
