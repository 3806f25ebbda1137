// The level-up popup: shown in front of its siblings with its sound and clip for 4 s
// whenever the player's level grows. Lives on its own object beside the Animation that may
// hold the clip kClipName; hides itself when it starts unless it was shown before.
#pragma once

#include "engine/AudioClip.h"
#include "presentation/StartsHidden.h"

#include <string_view>

namespace engine {
class Animation;
}  // namespace engine

namespace lobby {

class LevelUpAlert : public presentation::StartsHidden {
 public:
  static constexpr std::string_view kClipName = "LevelUp";
  static constexpr double kShowSeconds = 4.0;

  engine::Animation* Anim = nullptr;  // on this object, looked up when created
  engine::AudioClipRef LevelUpSOund;  // may be empty

  void Awake() override;
  void StartAnimation();
  void DisablePopup();
  void SetObjectStatusTo(bool status);

 private:
  void HideAtStart() override { SetObjectStatusTo(false); }
};

}  // namespace lobby
