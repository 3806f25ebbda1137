// The box inside an amount alert: three texts drawn over one another (label, highlight,
// shadow) that show the same signed amount, and the animation that carries them. Its font
// grows with the screen. Owned by its amount alert; it only shows text.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace table {

class BetMoneyBox : public engine::Component {
 public:
  static constexpr const char* kClip = "BetMoneyRise";
  static constexpr float kDesignedFontSize = 30.0f;  // on an 800-pixel-wide screen

  engine::Animation* Anim = nullptr;  // on this object
  engine::Weak<engine::Text> BetAmontLabel;
  engine::Weak<engine::Text> HighLight;
  engine::Weak<engine::Text> Shadow;

  // Takes the animation from its object; the texts' font becomes width / 800 times the
  // designed size, rounded down.
  void Awake() override;
  void SetBoxForAlert(const std::string& BetAmount);
  double GetAnimationLength() const;  // seconds

 private:
  template <class Change>
  void ForEachText(const Change& change) const;
};

}  // namespace table
