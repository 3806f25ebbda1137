// The betting countdown of a shared table: shown and played from the start when betting
// opens; its animation calls OnBetTImeOver at its end, which takes the action buttons away
// and stops the chip buttons. One per table, held by the round controller; apart from that
// end it only shows.
#pragma once

#include "engine/Component.h"

namespace engine {
class Animation;
}  // namespace engine

namespace table {

class BetTimerContoller : public engine::Component {
 public:
  static constexpr const char* kClip = "BetCountdown";

  engine::Animation* Anim = nullptr;  // on this object

  void Awake() override;
  void StartBettingAnimation();
  void OnBetTImeOver();
  void SetObjectStatusIs(bool status);
};

}  // namespace table
