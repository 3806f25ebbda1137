// The game server's own messages to a phone of an online room, besides the host's records:
// the room entered, a move to another server process, a refusal and the room closing. Read
// strictly (the members of one message, typed and bounded); a text that is none of them is
// left to the host's records.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace multiplayer {

struct RoomEntryMessage {
  int RoomID = 0;           // shown as "Room N"
  double TimeScale = 1.0;   // the room's game clock against real time
  std::string ResumeToken;  // takes the seat back after a broken connection
};

struct MovedMessage {
  std::string Url;  // a ws or wss address: connect there and join again
};

struct ErrorMessage {
  std::string Reason;  // why a record was refused, in words for the player
};

struct ClosedMessage {
  std::string Reason;  // why the room closed
};

using ServerMessage = std::variant<RoomEntryMessage, MovedMessage, ErrorMessage, ClosedMessage>;

// Either a message, or the reason a text that names itself one ("Kind") was refused; both
// empty when the text is not a server message of its own.
struct ServerMessageRead {
  std::optional<ServerMessage> message;
  std::string refusal;
};

ServerMessageRead ReadServerMessage(std::string_view text);

}  // namespace multiplayer
