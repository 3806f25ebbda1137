// An outcome alert over a hand (bust, push, blackjack, five cards, win, loss), copied from a
// template by the alert controller and parented to the hand. It appears with its sound a
// moment after it starts and stays until the participant that asked for it removes it
// (SelfDestroy). Display only: it never changes the table's state.
#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace table {

class StatusAlert : public engine::Component {
 public:
  static constexpr const char* kShowClip = "AlertShow";  // played as it appears, when present

  float AnimationStartDelay = 0.3f;  // seconds from its start to its showing
  engine::AudioClipRef AlertSound;

  void Start() override;
  void ShowAlert();
  void SelfDestroy();
};

}  // namespace table
