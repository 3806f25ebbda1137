/*
 * Sorts a text by its Kind and reads it into one of the four server messages. ReadServerMessage
 * gives three outcomes: a message, a refusal, or an empty result for a text that belongs to
 * another reader. The per-kind readers check the exact member count before taking values, so an
 * extra member is refused. Member order plays no part here.
 */
#include "multiplayer/ServerMessage.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace multiplayer {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxText = 512;
constexpr std::size_t kMaxToken = 128;
constexpr double kMaxTimeScale = 1000.0;

// The member as a bounded text, or nothing.
std::optional<std::string> Text(const Json& object, const char* name, std::size_t limit) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) {
    return std::nullopt;
  }
  std::string text = found->get<std::string>();
  if (text.size() > limit) {
    return std::nullopt;
  }
  return text;
}

bool IsSocketUrl(std::string_view url) {
  return url.starts_with("ws://") || url.starts_with("wss://");
}

ServerMessageRead Refused(std::string_view kind, std::string_view why) {
  return {std::nullopt, std::string(kind) + ": " + std::string(why)};
}

ServerMessageRead ReadEntry(const Json& object) {
  const auto room = object.find("RoomID");
  const auto scale = object.find("TimeScale");
  const auto token = Text(object, "ResumeToken", kMaxToken);
  // Four members are Kind and the three read here.
  if (object.size() != 4 || room == object.end() || !room->is_number_integer() ||
      scale == object.end() || !scale->is_number() || !token) {
    return Refused("RoomEntry", "needs RoomID, TimeScale and ResumeToken");
  }
  const auto number = room->get<long long>();
  const double rate = scale->get<double>();
  // An unsigned value too large for long long comes out negative and is caught by the first half
  // of this test.
  if (number < 0 || number > std::numeric_limits<int>::max()) {
    return Refused("RoomEntry", "RoomID is outside 0..2147483647");
  }
  if (!std::isfinite(rate) || rate <= 0.0 || rate > kMaxTimeScale) {
    return Refused("RoomEntry", "TimeScale must be above 0 and at most 1000");
  }
  return {RoomEntryMessage{static_cast<int>(number), rate, *token}, {}};
}

ServerMessageRead ReadMoved(const Json& object) {
  const auto url = Text(object, "Url", kMaxText);
  if (object.size() != 2 || !url || !IsSocketUrl(*url)) {
    return Refused("Moved", "Url must be a ws or wss address");
  }
  return {MovedMessage{*url}, {}};
}

// Shared by the messages that hold just a Reason; with Kind that makes two members.
template <class Message>
ServerMessageRead ReadReason(const Json& object, std::string_view kind) {
  const auto reason = Text(object, "Reason", kMaxText);
  if (object.size() != 2 || !reason) {
    return Refused(kind, "needs a Reason of at most 512 bytes");
  }
  return {Message{*reason}, {}};
}

}  // namespace

ServerMessageRead ReadServerMessage(std::string_view text) {
  const Json object = Json::parse(text, nullptr, false);
  // Text that fails to parse gives a discarded value, which is not an object and so ends here too.
  if (!object.is_object()) {
    return {};
  }
  const auto kind = Text(object, "Kind", kMaxText);
  if (!kind) {
    return {};
  }
  if (*kind == "RoomEntry") {
    return ReadEntry(object);
  }
  if (*kind == "Moved") {
    return ReadMoved(object);
  }
  if (*kind == "Error") {
    return ReadReason<ErrorMessage>(object, "Error");
  }
  // The host's own room-closed record has no reason; it is one of the host's records.
  if (*kind == "RoomClosed" && object.contains("Reason")) {
    return ReadReason<ClosedMessage>(object, "RoomClosed");
  }
  // An unlisted Kind is not a refusal, because the host's own records carry a Kind as well.
  return {};
}

}  // namespace multiplayer
