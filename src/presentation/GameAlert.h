// The scene's one-line message. Each message replaces the text at once and hides the
// line 4 s later; a newer message does not cancel the earlier hide, so a message shown
// less than 4 s after another disappears when the earlier 4 s run out.
#pragma once

#include "engine/Weak.h"
#include "presentation/StartsHidden.h"

#include <string>

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace presentation {

class GameAlert : public StartsHidden {
 public:
  static constexpr double kShowSeconds = 4.0;

  engine::Weak<engine::Text> AlertText;
  engine::Animation* Anim = nullptr;  // on this object, looked up when created

  void Awake() override;
  void ShowAlert(const std::string& text);
  void HideAlert();
  // The message on the line now; empty while the line is hidden.
  std::string ShownText() const;

 private:
  // Unless a message was shown before it started (a hiding does not count).
  void HideAtStart() override { HideAlert(); }
};

}  // namespace presentation
