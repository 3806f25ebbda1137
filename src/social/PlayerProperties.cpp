/*
 * Fills the player popup from the figures its caller hands over and remembers the shown name,
 * which is the key for muting. ShowPlayerProperties stores that name before it asks for the mute
 * state, because ShowMuteState and ToggleMute both read it. A label, picture or button that is not
 * set is skipped on its own, so the rest of the popup still fills.
 */
#include "social/PlayerProperties.h"

#include "core/GameData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "social/GiftButton.h"
#include "social/GiftPopup.h"
#include "social/LocalSeat.h"
#include "social/MuteList.h"
#include "social/SizedPicture.h"

#include <fmt/format.h>

namespace social {

void PlayerProperties::Start() { SetobjectStatusTo(false); }

void PlayerProperties::ShowPlayerProperties(const engine::SpriteRef& photo, const std::string& Name,
                                            const std::string& Balence, bool localPlayer,
                                            int TotalGames, int TotalWin, int SeatID) {
  SetobjectStatusTo(true);
  shownName_ = Name;
  // Without a photo the default picture is used. Either one takes the size of the sprite now in
  // place, so the picture keeps its size from player to player.
  if (engine::Image* picture = PlayerPhoto.Get(); picture != nullptr) {
    picture->SetSprite(SizedLike(photo ? photo : engine::MakeSprite("DefaultProfilePicture"),
                                 picture->GetSprite()));
  }
  const auto write = [](const engine::Weak<engine::Text>& label, std::string text) {
    if (engine::Text* live = label.Get(); live != nullptr) {
      live->SetText(std::move(text));
    }
  };
  write(PlayerName, Name);
  write(PlayerBalence, Balence);
  // A rate of zero or less counts as 1, which keeps the division below valid. With a rate of 10,
  // 25 games give 25 / 10 + 1, so level 3.
  const int rate = core::GameData::LevelRate > 0 ? core::GameData::LevelRate : 1;
  write(gameLevel, fmt::format("Level : {}", TotalGames / rate + 1));
  write(TotalPlays, fmt::format("Total hand played : {}", TotalGames + 1));
  write(CurrentPlays, fmt::format("Total winnings : {}", TotalWin));
  if (GiftPopup* gifts = Gift_Popup.Get(); gifts != nullptr) {
    gifts->ReciverId = SeatID;
  }
  const bool otherPlayerWhileSeated = !localPlayer && IsSeated(LocalParticipant());
  if (GiftButton* gift = giftButton.Get(); gift != nullptr) {
    gift->SetObjectStatsTo(otherPlayerWhileSeated);
  }
  ShowMuteState(!localPlayer);
}

void PlayerProperties::SetobjectStatusTo(bool status) {
  // When no separate popup object is set, the component's own object is shown and hidden instead.
  engine::GameObject* popup = Popup ? Popup.Get() : &GetGameObject();
  popup->SetAsLastSibling();
  popup->SetActive(status);
}

void PlayerProperties::ToggleMute() {
  // Before the first showing, or for a player shown without a name, there is no key to mute under.
  if (shownName_.empty()) {
    return;
  }
  MuteList& muted = MuteList::Of(GetEngine());
  if (muted.IsMuted(shownName_)) {
    muted.Unmute(shownName_);
  } else {
    muted.Mute(shownName_);
  }
  ShowMuteState(true);
}

void PlayerProperties::ShowMuteState(bool offered) {
  if (engine::Button* button = MuteButton.Get(); button != nullptr) {
    button->GetGameObject().SetActive(offered);
  }
  // The label names what the next press will do, so a muted player reads "Unmute".
  if (engine::Text* label = MuteLabel.Get(); label != nullptr) {
    label->SetText(MuteList::Of(GetEngine()).IsMuted(shownName_) ? "Unmute" : "Mute");
  }
}

}  // namespace social
