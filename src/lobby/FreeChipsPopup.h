// The free-coins popup of the lobby: opens and closes with its clip and its sound, and
// counts shares of the game on the social network, at most kShareLimit between two
// counted days. Lives on its own object beside the Animation holding the clip "Popup".
#pragma once

#include "engine/AudioClip.h"
#include "engine/Weak.h"
#include "presentation/AnimatedPopup.h"

#include <functional>

namespace presentation {
class GameAlert;
}  // namespace presentation

namespace lobby {

class FreeChipsPopup : public presentation::AnimatedPopup {
 public:
  static constexpr int kShareLimit = 20;

  engine::AudioClipRef PopupClip;  // played as the popup opens or closes
  engine::Weak<presentation::GameAlert> FreeAlert;
  // The friends manager's share of the game's page and its app request to people outside
  // the game, wired by the scene; nothing is sent while empty.
  std::function<void()> ShareApplink;
  std::function<void()> AppRequestForNonUsers;

  void FaceBookShare();
  void InviteNonAppUserFriends();
  void SetObjectStatusTo(bool status);
  // As SetObjectStatusTo, in front of its siblings.
  void SetObjectStatusIs(bool status);

 private:
  // In front of its siblings, unless it was shown or hidden before it started.
  void HideAtStart() override;
};

}  // namespace lobby
