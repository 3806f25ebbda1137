/*
 * Looks each key up in the integers copied at construction; an unknown key gives nullopt, so a
 * stored 0 differs from no value.
 */
#include "services/SettingsRemoteConfig.h"

namespace services {

SettingsRemoteConfig::SettingsRemoteConfig(const OperatorSettings& settings)
    : integers_(settings.remoteIntegers) {}

std::optional<int> SettingsRemoteConfig::GetInt(std::string_view key) const {
  const auto found = integers_.find(key);
  return found != integers_.end() ? std::optional<int>(found->second) : std::nullopt;
}

}  // namespace services
