// The settings of a further ad network and the free coins for one of its videos: told that
// a video was shown, it grants the free-coins reward through the lobby's or the table's
// controller, whichever the scene has. Nothing in the game shows this network's videos, so
// the settings are kept for the scene and read by nobody.
#pragma once

#include "engine/Component.h"

#include <string>

namespace services {

class AdColonyManager : public engine::Component {
 public:
  static constexpr int kRewardFreeType = 1;  // 5000 coins in the lobby and at the table

  std::string AppID;
  std::string ZoneID;
  std::string AppVersion;
  float PressTime = 0.0f;  // seconds

  void ShowVideoAd();
  void OnVideoFinished(bool shown);
};

}  // namespace services
