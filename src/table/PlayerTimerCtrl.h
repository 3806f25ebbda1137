// A participant's turn timer ring: during the participant's turn the ring fills step by step
// and stops itself once full. One per participant, on its own object under it. Display only:
// the time a turn may take is measured by the turn logic, never by the ring.
#pragma once

#include "engine/Component.h"

namespace engine {
class Image;
}  // namespace engine

namespace table {

class PlayerTimerCtrl : public engine::Component {
 public:
  static constexpr float kFillStep = 0.0015f;    // per step: full after 667 steps
  static constexpr double kStepInterval = 0.01;  // seconds

  engine::Image* StrokeIMg = nullptr;  // on this object; drawn by its fill amount
  float FillAmount = 0.0f;             // 0 to just above 1

  // Takes the ring picture from its object and stops the ring.
  void Awake() override;
  void StartAnimation();
  void UpdateStroke();
  void StopAnimtion();
  void SetObjectStatusTo(bool status);
};

}  // namespace table
