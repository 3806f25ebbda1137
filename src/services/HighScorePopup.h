// The game's own leaderboard screen: an animated popup listing ranked rows down its scrolling
// content, each with the medal of its place (first, second, third, then one for every other
// place). Lives on its own object beside the Animation holding the clip "Popup"; whoever
// opens it hands it the rows. Showing it afresh starts an empty list; it never keeps rows of
// an earlier showing.
#pragma once

#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"
#include "presentation/AnimatedPopup.h"
#include "services/HighScoreData.h"

#include <array>
#include <string>

namespace engine {
class Image;
}  // namespace engine

namespace services {

class HighScorePopup : public presentation::AnimatedPopup {
 public:
  static constexpr int kMedalCount = 4;
  static constexpr float kPhotoSize = 32.0f;  // canvas units of a row's photo

  engine::Template DummyRow;  // builds one row with its HighScoreRow
  float RowHeight = 48.0f;    // canvas units
  engine::AudioClipRef PopupSound;
  engine::Weak<engine::GameObject> Content;           // the rows' parent, scrolled as a whole
  std::array<engine::SpriteRef, kMedalCount> Medals;  // first, second, third, every other place
  int HighScoreIndex = 0;                             // rows created since the popup was last shown
  float Ypadding = 5.0f;                              // canvas units between two rows
  bool popupStatus = false;

  // Plays the sound; hiding runs the clip back, showing (only when not shown) starts a new
  // list and runs the clip forward.
  void SetPopupStatusTo(bool status);
  void EnablePopUp() override;  // in front of its siblings
  void DisablePopUp() override;
  // Appends one row below the others; a row without a photo whose player has an id on the
  // social network gets that player's picture when it arrives.
  void CreateHighscoreRow(const HighScoreData& record);
  // Fetches the player's picture from the social network into `image`, if it is still there.
  void GetProfilePhoto(const std::string& userId, engine::Weak<engine::Image> image);

 private:
  // Unless it was shown or hidden before it started.
  void HideAtStart() override { DisablePopUp(); }
  void RemoveRows();
};

}  // namespace services
