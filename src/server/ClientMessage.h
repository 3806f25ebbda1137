// A text from a phone, read into the one action it names or refused with a reason. Only
// what the room needs is taken; the seat always comes from the connection, never from the
// text, so the seat members phones write are not read.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace server {

struct JoinRequest {
  bool privateRoom = false;  // "room_request"
  std::string name;
  int chips = 0;  // the balance the player brings to the table
  std::string image;
  int totalGames = 0;
  int totalWin = 0;
  std::string roomId;  // private rooms: digits
};
struct SeatRequest {
  int seat = 0;
};
struct StandUp {};
struct Emotion {
  int page = 0;
  int emotion = 0;
};
struct Chat {
  std::string content;
};
struct Gift {
  int receiver = 0;
  int gift = 0;
};
struct Balance {
  int chips = 0;
};
struct Focus {
  bool has = true;
};
// Betting, cards, stands and insurance: moves of a round, played by the table's host.
struct RoundMove {
  std::string action;
};
struct Refused {
  std::string reason;
};

using ClientMessage = std::variant<JoinRequest, SeatRequest, StandUp, Emotion, Chat, Gift, Balance,
                                   Focus, RoundMove, Refused>;

ClientMessage ReadClientMessage(std::string_view text);

}  // namespace server
