// The operator's values: leaderboard and ad identifiers, the game's id, its pages, the
// feedback address, the service endpoints and the remote integers such as "AdCount". Every
// member starts at a built-in value (the game's own rules, or a placeholder that names
// itself), so the game runs without a settings file. A plain record copied where needed;
// reading it never throws: what cannot be used is logged and keeps its built-in value.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace platform {
class SettingsFile;
}  // namespace platform

namespace services {

struct OperatorSettings {
  std::string coinsBoardId = "local.leaderboard.coins";
  std::string handsPlayedBoardId = "local.leaderboard.hands-played";
  std::string rewardedVideoUnitId = "local.ad-unit.rewarded-video";
  std::string videoAdUnitId = "local.ad-unit.video";
  std::string gameId = "local.blackjack";
  std::string storePage = "https://store.example.invalid/blackjack";      // http or https
  std::string privacyPage = "https://example.invalid/blackjack/privacy";  // http or https
  std::string feedbackAddress = "feedback@example.invalid";  // one "@" between two parts
  std::string gameServerAddress = "wss://game-server.example.invalid/blackjack";  // ws or wss
  // The social network the players sign in to (the game server serves it on its rooms' port).
  std::string socialNetworkAddress = "https://game-server.example.invalid";  // http or https
  // wss: a PEM file of authorities trusted besides the system's; empty: the system's alone.
  std::string gameServerCertificates;
  // The local network: the port a hosting phone takes phones on, and the port its room's
  // broadcast beacon is heard on.
  int lanRoomPort = 47800;
  int lanBeaconPort = 47801;
  std::string lanBeaconAddress = "255.255.255.255";  // where the beacon goes: an IPv4 address
  // Hands between plain video ads, unless the operator says otherwise.
  std::map<std::string, int, std::less<>> remoteIntegers{{"AdCount", 10}};

  // The built-in values overlaid with those of `document` (the settings file's object).
  static OperatorSettings FromJson(const nlohmann::json& document);
  // The file's values over the built-in ones; only the built-in ones without a usable file.
  static OperatorSettings Load(const platform::SettingsFile& file);
};

}  // namespace services
