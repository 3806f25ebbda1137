// The operator's remote settings, such as "AdCount" (how many hands between plain video
// ads). The program installs a provider; headless runs and tests use the in-memory one.
// A provider answers from what it already has and never blocks the frame.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  // Empty when the setting is unknown or not a whole number.
  virtual std::optional<int> GetInt(std::string_view key) const = 0;
};

// Holds whatever values it is given; knows nothing else.
class MemoryRemoteConfig final : public RemoteConfig {
 public:
  void SetInt(std::string key, int value) { ints_[std::move(key)] = value; }
  std::optional<int> GetInt(std::string_view key) const override {
    const auto found = ints_.find(key);
    return found != ints_.end() ? std::optional<int>(found->second) : std::nullopt;
  }

 private:
  std::map<std::string, int, std::less<>> ints_;
};

}  // namespace engine
