/*
 * Overlays a JSON object on the built-in settings, one key at a time. FromJson starts from the
 * defaults and walks two tables that tie a key to a member, then reads the nested remote integers
 * and finally warns about keys it does not know. Each reader assigns only after the value has
 * passed its check, so one bad entry costs nothing but itself and the rest still load.
 */
#include "services/OperatorSettings.h"

#include "engine/Device.h"
#include "engine/Log.h"
#include "platform/SettingsFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

namespace services {
namespace {

using engine::Log;
using Json = nlohmann::json;

constexpr const char* kRemoteKey = "remote";

bool HasNoControlCharacters(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20; the cast
    // lets UTF-8 text through.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

bool IsName(std::string_view text) { return !text.empty() && HasNoControlCharacters(text); }

// An address leaves the game as one piece, so it holds no spaces either.
bool IsAddressText(std::string_view text) {
  // Empty text passes here; the mailbox and socket tests rule it out by their own conditions.
  return HasNoControlCharacters(text) && text.find(' ') == std::string_view::npos;
}

bool IsFilePath(std::string_view text) { return !text.empty() && HasNoControlCharacters(text); }

bool IsPage(std::string_view text) { return engine::IsWebAddress(text) && IsAddressText(text); }

// An address for a "mailto:" link: one "@" with something on both sides.
bool IsMailbox(std::string_view text) {
  const std::size_t at = text.find('@');
  // "a@b" has at = 1 and 2 < 3, so it passes; "a@" fails on 2 < 2, "@b" on at = 0, and "a@b@c" on
  // the second "@".
  return at != 0 && at != std::string_view::npos && at + 1 < text.size() &&
         text.find('@', at + 1) == std::string_view::npos && IsAddressText(text);
}

bool IsSocketAddress(std::string_view text) {
  constexpr std::array<std::string_view, 2> kSchemes{"ws://", "wss://"};
  return IsAddressText(text) &&
         std::any_of(kSchemes.begin(), kSchemes.end(), [text](std::string_view scheme) {
           return text.size() > scheme.size() && text.starts_with(scheme);
         });
}

// Four decimal numbers from 0 to 255 with dots between them.
bool IsIpv4Address(std::string_view text) {
  int parts = 0;
  while (parts < 4) {
    std::size_t digits = 0;
    int value = 0;
    // A fourth digit is read only so that the check below can see the number is too long. Stopping
    // there also keeps value at 9999 or less, so a long run of digits cannot overflow it.
    while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9') {
      value = value * 10 + (text[digits] - '0');
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) {
      return false;
    }
    text.remove_prefix(digits);
    ++parts;
    // A dot is required and removed after the first three numbers but not after the fourth, so
    // "10.0.0.1." leaves "." behind and fails the final empty test.
    if (parts < 4) {
      if (!text.starts_with('.')) {
        return false;
      }
      text.remove_prefix(1);
    }
  }
  return text.empty();
}

// One row per text setting. The member pointer lets ReadText serve them all, so a new setting
// needs a member and a row but no code of its own.
struct TextSetting {
  const char* key;
  std::string OperatorSettings::*member;
  bool (*usable)(std::string_view);
  const char* expected;  // what a usable value is, for the log
};

// The array size must match the rows: too many do not compile, while too few leave blank rows
// whose null key and null check function ReadText would use. WarnAboutUnknownKeys takes its known
// names from this table too.
constexpr std::array<TextSetting, 12> kTextSettings{{
    {"coinsBoard", &OperatorSettings::coinsBoardId, IsName, "a board id"},
    {"handsPlayedBoard", &OperatorSettings::handsPlayedBoardId, IsName, "a board id"},
    {"rewardedVideoUnit", &OperatorSettings::rewardedVideoUnitId, IsName, "an ad unit id"},
    {"videoAdUnit", &OperatorSettings::videoAdUnitId, IsName, "an ad unit id"},
    {"gameId", &OperatorSettings::gameId, IsName, "a game id"},
    {"storePage", &OperatorSettings::storePage, IsPage, "an http or https address"},
    {"privacyPage", &OperatorSettings::privacyPage, IsPage, "an http or https address"},
    {"feedbackAddress", &OperatorSettings::feedbackAddress, IsMailbox, "an e-mail address"},
    {"gameServer", &OperatorSettings::gameServerAddress, IsSocketAddress, "a ws or wss address"},
    {"gameServerCertificates", &OperatorSettings::gameServerCertificates, IsFilePath,
     "a file's path"},
    {"lanBeaconAddress", &OperatorSettings::lanBeaconAddress, IsIpv4Address, "an IPv4 address"},
    {"socialNetwork", &OperatorSettings::socialNetworkAddress, IsPage, "an http or https address"},
}};

struct PortSetting {
  const char* key;
  int OperatorSettings::*member;
};

constexpr std::array<PortSetting, 2> kPortSettings{{
    {"lanRoomPort", &OperatorSettings::lanRoomPort},
    {"lanBeaconPort", &OperatorSettings::lanBeaconPort},
}};

// The remote integers the game divides by or counts with, which must be at least 1.
constexpr std::array<std::string_view, 1> kPositiveIntegers{"AdCount"};

// An absent key is normal and passes silently; a wrong type or an unusable text is logged, and the
// member keeps what it had.
void ReadText(const Json& document, const TextSetting& setting, OperatorSettings& settings) {
  const auto found = document.find(setting.key);
  if (found == document.end()) {
    return;
  }
  std::string& value = settings.*setting.member;
  if (!found->is_string()) {
    Log().error("settings: \"{}\" must be {} in a string, not a {}; keeping \"{}\"", setting.key,
                setting.expected, found->type_name(), value);
    return;
  }
  // get_ref throws on a value of another type, so it must stay after the is_string check.
  const auto& given = found->get_ref<const std::string&>();
  if (!setting.usable(given)) {
    Log().error("settings: \"{}\" must be {}; keeping \"{}\"", setting.key, setting.expected,
                value);
    return;
  }
  value = given;
}

// Gives nothing for a value that is not stored as an integer, so 10.0 is refused although it is
// whole. The limits are tested before get<int>, which would narrow silently: 3000000000 is above
// 2147483647 and yields no number.
std::optional<int> WholeNumber(const Json& value) {
  if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
      value <= std::numeric_limits<int>::max()) {
    return value.get<int>();
  }
  return std::nullopt;
}

void ReadPort(const Json& document, const PortSetting& setting, OperatorSettings& settings) {
  const auto found = document.find(setting.key);
  if (found == document.end()) {
    return;
  }
  const std::optional<int> port = WholeNumber(*found);
  int& value = settings.*setting.member;
  if (!port || *port < 1 || *port > 65535) {
    // By default dump throws on invalid UTF-8; the replace handler keeps the logging of a bad
    // value from ending the load.
    Log().error("settings: \"{}\" must be a port from 1 to 65535, not {}; keeping {}", setting.key,
                found->dump(-1, ' ', false, Json::error_handler_t::replace), value);
    return;
  }
  value = *port;
}

// Takes any key, including ones without a built-in value. Zero and negative numbers are fine
// unless the key is listed in kPositiveIntegers: "AdCount": 0 is refused and the built-in 10
// stays.
void ReadRemoteInteger(const std::string& key, const Json& value, OperatorSettings& settings) {
  std::optional<int> number = WholeNumber(value);
  const bool mustBePositive =
      std::find(kPositiveIntegers.begin(), kPositiveIntegers.end(), key) != kPositiveIntegers.end();
  if (!number || (mustBePositive && *number < 1)) {
    // Looked up with find because operator[] would insert a zero for a refused key.
    const auto kept = settings.remoteIntegers.find(key);
    Log().error("settings: remote \"{}\" must be a whole number{}, not {}; {}", key,
                mustBePositive ? " of at least 1" : "",
                value.dump(-1, ' ', false, Json::error_handler_t::replace),
                kept != settings.remoteIntegers.end() ? fmt::format("keeping {}", kept->second)
                                                      : std::string("ignored"));
    return;
  }
  settings.remoteIntegers[key] = *number;
}

void ReadRemote(const Json& document, OperatorSettings& settings) {
  const auto found = document.find(kRemoteKey);
  if (found == document.end()) {
    return;
  }
  if (!found->is_object()) {
    Log().error(
        "settings: \"{}\" must be an object of whole numbers, not a {}; keeping the "
        "built-in remote values",
        kRemoteKey, found->type_name());
    return;
  }
  // Entries are merged into the built-in map, not swapped for it, so a "remote" object without
  // "AdCount" leaves that value in place.
  for (const auto& [key, value] : found->items()) {
    ReadRemoteInteger(key, value, settings);
  }
}

// Makes a misspelt key visible, which would otherwise just leave its default in force. Only the
// top level is checked; names inside "remote" are free.
void WarnAboutUnknownKeys(const Json& document) {
  for (const auto& item : document.items()) {
    const std::string& key = item.key();
    const bool known =
        key == kRemoteKey ||
        std::any_of(kTextSettings.begin(), kTextSettings.end(),
                    [&key](const TextSetting& setting) { return key == setting.key; }) ||
        std::any_of(kPortSettings.begin(), kPortSettings.end(),
                    [&key](const PortSetting& setting) { return key == setting.key; });
    if (!known) {
      Log().warn("settings: \"{}\" is not a setting of the game; ignored", key);
    }
  }
}

}  // namespace

OperatorSettings OperatorSettings::FromJson(const nlohmann::json& document) {
  OperatorSettings settings;
  if (!document.is_object()) {
    Log().error("settings: expected a JSON object, not a {}; keeping the built-in settings",
                document.type_name());
    return settings;
  }
  for (const TextSetting& setting : kTextSettings) {
    ReadText(document, setting, settings);
  }
  for (const PortSetting& setting : kPortSettings) {
    ReadPort(document, setting, settings);
  }
  ReadRemote(document, settings);
  WarnAboutUnknownKeys(document);
  return settings;
}

OperatorSettings OperatorSettings::Load(const platform::SettingsFile& file) {
  const std::optional<nlohmann::json> document = file.Read();
  // Without a document the defaults are returned with nothing logged here, unlike a document of
  // the wrong shape, which FromJson reports.
  return document ? FromJson(*document) : OperatorSettings{};
}

}  // namespace services
