/*
 * Builds the messages the server itself writes to phones. Each function starts an object with its
 * kind, adds its members and has Write turn it into one immutable shared text, which can go to
 * many connections without being copied. For example, SeatGranted(3) gives
 * {"Kind":"seat_granted","SeatID":3}. The functions share no state.
 */
#include "server/RoomMessages.h"

#include <nlohmann/json.hpp>

namespace server {
namespace {

using Json = nlohmann::ordered_json;

// The -1 means no indentation or line breaks. Broken bytes come out as the Unicode replacement
// character, where the default handler would throw.
SharedText Write(const Json& message) {
  // Texts we did not write ourselves (names, chat) may hold broken UTF-8 only if a check
  // before us failed; they are replaced rather than thrown over.
  return std::make_shared<const std::string>(
      message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Starts the message with its kind. The ordered Json type keeps insertion order, so "Kind" stays
// first whatever is added later.
Json Kind(std::string_view kind) { return Json{{"Kind", kind}}; }

// Describes a player between hands: bet 0 and no cards. Json::array() is spelled out so that empty
// lists are written as [] and not as null. The active flag is written twice with opposite sense:
// an inactive player has PlayerActiveStatus 0 and playerEjected 1.
Json SeatRecord(const SeatedPlayer& p) {
  return Json{{"SeatID", p.seat},
              {"Name", p.name},
              {"ImageUrl", p.image},
              {"BetAmount", 0},
              {"CoinBalence", p.balance},
              {"TotalGames", p.totalGames},
              {"TotalWin", p.totalWin},
              {"CardsIndexs", Json::array()},
              {"CardsIndexs1", Json::array()},
              {"CardsIndexs2", Json::array()},
              {"PlayerExistance", 1},
              {"PlayerActiveStatus", p.active ? 1 : 0},
              {"PlayerSittedStatus", 1},
              // Other players' network addresses are never handed out.
              {"IPAddress", ""},
              {"playerEjected", p.active ? 0 : 1}};
}

}  // namespace

SharedText RoomEntry(int room, double timeScale, std::string_view resumeToken,
                     const std::vector<SeatedPlayer>& seated) {
  auto message = Kind("room_entry");
  message["RoomID"] = room;
  message["TimeScale"] = timeScale;
  message["ResumeToken"] = resumeToken;
  message["Turn"] = -1;
  message["GameStarted"] = 0;
  // A reference into message. Ordered Json keeps its members in a vector, so adding another member
  // to message while players is in use could move them and leave the reference dangling.
  auto& players = message["Players"] = Json::array();
  for (const auto& player : seated) {
    players.push_back(SeatRecord(player));
  }
  return Write(message);
}

SharedText SeatGranted(int seat) {
  auto message = Kind("seat_granted");
  message["SeatID"] = seat;
  return Write(message);
}

SharedText PlayerJoined(const SeatedPlayer& player) {
  auto message = Kind("player_joined");
  message["Player"] = SeatRecord(player);
  return Write(message);
}

SharedText PlayerStood(int seat) {
  auto message = Kind("player_stood");
  message["SeatID"] = seat;
  return Write(message);
}

SharedText EmotionShown(int page, int emotion, int seat) {
  auto message = Kind("emotion");
  message["PageIndex"] = page;
  message["EMOIndex"] = emotion;
  message["SeatID"] = seat;
  return Write(message);
}

SharedText ChatLine(std::string_view content) {
  auto message = Kind("chat");
  message["content"] = content;
  return Write(message);
}

SharedText GiftSent(int seat, int receiver, int gift) {
  auto message = Kind("gift");
  message["SeatID"] = seat;
  message["ReciverId"] = receiver;
  message["GiftID"] = gift;
  return Write(message);
}

SharedText PlayerInactive(int seat, bool inactive) {
  // The state is told by the kind itself: for seat 2, false gives {"Kind":"active","SeatID":2}.
  auto message = Kind(inactive ? "inactive" : "active");
  message["SeatID"] = seat;
  return Write(message);
}

SharedText RoomClosed(std::string_view reason) {
  auto message = Kind("room_closed");
  message["Reason"] = reason;
  return Write(message);
}

SharedText Moved(std::string_view url) {
  auto message = Kind("moved");
  message["Url"] = url;
  return Write(message);
}

SharedText Error(std::string_view reason) {
  auto message = Kind("error");
  message["Reason"] = reason;
  return Write(message);
}

}  // namespace server
