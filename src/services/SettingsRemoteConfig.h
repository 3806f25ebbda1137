// The operator's remote integers ("AdCount") answered from the settings the game loaded at
// start-up. Installed into the app's services by the program; it holds a copy of the values
// and never reads a file or the network itself, so an answer never waits.
#pragma once

#include "engine/RemoteConfig.h"
#include "services/OperatorSettings.h"

#include <optional>
#include <string_view>

namespace services {

class SettingsRemoteConfig final : public engine::RemoteConfig {
 public:
  explicit SettingsRemoteConfig(const OperatorSettings& settings);

  std::optional<int> GetInt(std::string_view key) const override;

 private:
  std::map<std::string, int, std::less<>> integers_;
};

}  // namespace services
