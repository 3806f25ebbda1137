// The names of the game's scenes, as they are registered and loaded. Every layer that loads
// a scene or asks which one is active takes the name from here.
#pragma once

#include <string_view>

namespace core {

struct SceneNames {
  static constexpr std::string_view kIntroScene = "IntroScene";
  static constexpr std::string_view kLogoScene = "LogoScene";
  static constexpr std::string_view kStartScene = "StartScene";  // the main menu
  static constexpr std::string_view kLevelScene = "LevelScene";  // the lobby
  static constexpr std::string_view kBlackJackSinglePlayer = "BlackJackSinglePlayer";
  static constexpr std::string_view kBlackJackMultiplayer = "BlackJackMultiplayer";  // online
  static constexpr std::string_view kBlackJackWifiMultiplayer = "BlackJackWifiMultiplayer";
};

}  // namespace core
