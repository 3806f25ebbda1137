#include "net/Greeting.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cstdint>

namespace net {
namespace {

using Json = nlohmann::json;

constexpr const char* kVersionKey = "version";
constexpr const char* kTokenKey = "resume";
constexpr const char* kClockKey = "clock";
constexpr std::size_t kMaxTokenBytes = 128;
constexpr std::int64_t kMaxVersion = 1'000'000;

}  // namespace

std::string Greeting::ToText() const {
  return Json{{kVersionKey, version}, {kTokenKey, resumeToken}, {kClockKey, clockRate}}.dump();
}

std::optional<Greeting> Greeting::Parse(std::string_view text) {
  const Json document = Json::parse(text, nullptr, false);
  if (!document.is_object()) {
    return std::nullopt;
  }
  const auto version = document.find(kVersionKey);
  const auto token = document.find(kTokenKey);
  if (version == document.end() || !version->is_number_integer() || token == document.end() ||
      !token->is_string() || token->get_ref<const std::string&>().size() > kMaxTokenBytes) {
    return std::nullopt;
  }
  const auto number = version->get<std::int64_t>();
  if (number < 0 || number > kMaxVersion) {
    return std::nullopt;
  }
  double rate = 1.0;
  if (const auto clock = document.find(kClockKey); clock != document.end()) {
    if (!clock->is_number() || !(clock->get<double>() > 0.0) ||
        clock->get<double>() > kMaxClockRate) {
      return std::nullopt;
    }
    rate = clock->get<double>();
  }
  return Greeting{static_cast<int>(number), token->get<std::string>(), rate};
}

std::string VersionMismatchMessage(int hostVersion, int phoneVersion) {
  return fmt::format(
      "This room speaks network version {} and this game speaks version {}; "
      "update the game on both so that they match.",
      hostVersion, phoneVersion);
}

}  // namespace net
