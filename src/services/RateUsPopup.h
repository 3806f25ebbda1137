// The rating question: now and then (see Start) it asks for one to five stars; five stars
// open the game's store page and end the asking, fewer open a feedback e-mail addressed to
// the operator and filled with this computer's facts. Lives on its own object beside the
// Animation holding the clip "Popup", built visible. Every text it puts into the e-mail
// address is percent-escaped, so nothing can add a mail header or a field.
#pragma once

#include "engine/Sprite.h"
#include "engine/Weak.h"
#include "presentation/AnimatedPopup.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
}  // namespace engine

namespace platform {
struct DesktopFacts;
}  // namespace platform

namespace services {

struct OperatorSettings;

class RateUsPopup : public presentation::AnimatedPopup {
 public:
  static constexpr int kStarCount = 5;
  static constexpr const char* kSubject = "FEEDBACK/SUGGESTION OF BLACKJACK";

  std::vector<engine::Weak<engine::Button>> StarButton;  // first star to fifth, each with an Image
  engine::SpriteRef GoldenStar;
  engine::SpriteRef EmptyStar;
  int RatingIndex = 0;  // stars chosen, 0 for none

  // Stays only when the player has not rated yet and has played more than 10 hands, a
  // multiple of 4; otherwise hides at once.
  void Start() override;
  void ClickedStar(int n);
  // A preview while the pointer rests over star n.
  void OverStar(int n);
  // The pointer left the stars: they show the chosen number again.
  void MouseOut();
  // Stars 1 to n golden, the others empty.
  void ChangeStar(int n);
  // What the stars show now decides: a golden fifth star sends the player to the store page.
  void SendRatingIndex();
  void SendEmail();
  void SetObjectStatusIs(bool status);  // forgets the chosen stars first
  void SetObjectStatusTo(bool status);

  // Percent-escapes every byte of the UTF-8 text except letters, digits and "-._~"; a space
  // becomes "%20".
  static std::string MyEscapeURL(std::string_view text);
  // The "mailto:" address of the feedback e-mail, with its subject and body.
  static std::string FeedbackMail(const OperatorSettings& settings,
                                  const platform::DesktopFacts& facts);

 private:
  bool FifthStarIsGolden() const;
};

}  // namespace services
