// Compact JSON text for the flat records the game writes (logs, saved rounds, messages):
// members stay in the order they were added, there is no whitespace, and a string with
// broken UTF-8 never makes writing fail. Records are built as plain nlohmann::ordered_json
// values; an absent std::optional member is written as null.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {

// Invalid UTF-8 bytes come out as U+FFFD rather than throwing.
std::string ToCompactJson(const nlohmann::ordered_json& value);

}  // namespace engine

// Lets a record take an optional field directly: `record["nickname"] = maybeName;`.
NLOHMANN_JSON_NAMESPACE_BEGIN
template <typename T>
struct adl_serializer<std::optional<T>> {
  template <typename BasicJson>
  static void to_json(BasicJson& out, const std::optional<T>& value) {
    if (value) {
      out = *value;
    } else {
      out = nullptr;
    }
  }
};
NLOHMANN_JSON_NAMESPACE_END
