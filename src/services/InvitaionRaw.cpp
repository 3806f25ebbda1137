/*
 * Fills one invitation row with the sender and the room, and takes the row away when asked.
 * Widgets that are gone are skipped.
 */
#include "services/InvitaionRaw.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "social/SizedPicture.h"

#include <utility>

namespace services {

void InvitaionRaw::SetplayerDetails(std::string name, const engine::SpriteRef& photo,
                                    std::string roomId) {
  if (engine::Text* text = PlayerNameText.Get(); text != nullptr) {
    text->SetText(std::move(name));
  }
  if (engine::Image* image = PlayerPhoto.Get(); image != nullptr && photo != nullptr) {
    image->SetSprite(social::SizedLike(photo, image->GetSprite()));
  }
  if (engine::Text* text = RoomIDText.Get(); text != nullptr) {
    // The label carries a prefix, so a room id of 12 shows as "Room 12" and the label's text is
    // not the bare id.
    text->SetText("Room " + std::move(roomId));
  }
}

void InvitaionRaw::SetObjectStatusTo(bool status) { GetGameObject().SetActive(status); }

void InvitaionRaw::SelfDestroy() {
  // Hidden at once, so the rows placed again never show it between them.
  GetGameObject().SetActive(false);
  // The object is destroyed after it is hidden, so nothing should use the row once this has been
  // called.
  GetEngine().Destroy(GetGameObject());
}

}  // namespace services
