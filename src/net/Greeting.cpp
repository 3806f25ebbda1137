/*
 * Turns a greeting's version and token into a JSON object and back, and words the message for two
 * versions that differ. Parse checks presence, type and size before converting, so a malformed
 * text yields nothing.
 */
#include "net/Greeting.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cstdint>

namespace net {
namespace {

using Json = nlohmann::json;

constexpr const char* kVersionKey = "version";
constexpr const char* kTokenKey = "resume";
constexpr std::size_t kMaxTokenBytes = 128;
constexpr std::int64_t kMaxVersion = 1'000'000;

}  // namespace

std::string Greeting::ToText() const {
  return Json{{kVersionKey, version}, {kTokenKey, resumeToken}}.dump();
}

std::optional<Greeting> Greeting::Parse(std::string_view text) {
  // With exceptions turned off by the last argument, unreadable text becomes a discarded value,
  // which is not an object.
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
  // Read at 64 bits so that the range is checked before narrowing to int: 1000000 passes, 1000001
  // and -1 do not.
  const auto number = version->get<std::int64_t>();
  if (number < 0 || number > kMaxVersion) {
    return std::nullopt;
  }
  return Greeting{static_cast<int>(number), token->get<std::string>()};
}

std::string VersionMismatchMessage(int hostVersion, int phoneVersion) {
  return fmt::format(
      "This room speaks network version {} and this game speaks version {}; "
      "update the game on both so that they match.",
      hostVersion, phoneVersion);
}

}  // namespace net
