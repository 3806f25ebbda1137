/*
 * Turns one JSON text into a ClientMessage, with Refused as the answer to whatever does not fit.
 * ReadClientMessage checks the shape and deals with the focus record, then gives ReadAction a
 * Reader over the parsed object, and ReadAction picks the alternative by the action's name. A bad
 * member does not stop the reading: it yields zero or an empty text and leaves an error in the
 * Reader. What ReadAction returns can therefore be trusted only once that error has been looked
 * at.
 */
#include "server/ClientMessage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace server {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxTextBytes = 512;
// The largest id, 999999999, still fits a 32-bit int.
constexpr std::size_t kMaxRoomIdDigits = 9;

// Borrows the parsed object, which must outlive it.
class Reader {
 public:
  explicit Reader(const json& object) : object_(object) {}

  // Both bounds are inclusive. The value is compared as a long long before it is narrowed, so
  // 3000000000 is refused and not wrapped; 3.0 is refused as well, because the parser holds it as
  // a floating-point number.
  int Int(const char* name, int low, int high) {
    const auto found = object_.find(name);
    if (found == object_.end() || !found->is_number_integer()) {
      return Fail(name, "a whole number");
    }
    const auto value = found->get<long long>();
    if (value < low || value > high) {
      return Fail(name, "from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return static_cast<int>(value);
  }

  std::string Text(const char* name) {
    const auto found = object_.find(name);
    if (found == object_.end() || !found->is_string()) {
      Fail(name, "a text");
      return {};
    }
    auto text = found->get<std::string>();
    // The size is in bytes, not characters: 300 letters of two bytes each make 600 and are
    // refused.
    if (text.size() > kMaxTextBytes) {
      Fail(name, "at most " + std::to_string(kMaxTextBytes) + " bytes");
      return {};
    }
    return text;
  }

  const std::optional<std::string>& Error() const { return error_; }

 private:
  int Fail(const char* name, const std::string& expected) {
    // Later failures are dropped, so the reason names the first bad member in reading order.
    if (!error_) {
      error_ = std::string("member ") + name + " must be " + expected;
    }
    return 0;
  }

  const json& object_;
  std::optional<std::string> error_;
};

constexpr int kMaxCoins = std::numeric_limits<int>::max();

// The members are required in both kinds of join: a public one must carry room_id as a text too,
// though it may be empty.
JoinRequest ReadJoin(Reader& r, bool privateRoom) {
  JoinRequest join;
  join.privateRoom = privateRoom;
  join.name = r.Text("name");
  join.chips = r.Int("chips", 0, kMaxCoins);
  join.image = r.Text("image");
  join.totalGames = r.Int("total_games", 0, kMaxCoins);
  join.totalWin = r.Int("total_win", 0, kMaxCoins);
  join.roomId = r.Text("room_id");
  return join;
}

bool IsRoomId(std::string_view id) {
  return !id.empty() && id.size() <= kMaxRoomIdDigits &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ClientMessage ReadAction(const std::string& action, Reader& r) {
  if (action == "join_request" || action == "room_request") {
    auto join = ReadJoin(r, action == "room_request");
    // After a read error the id may be empty merely because reading failed, so this check steps
    // aside and lets the reader's reason stand.
    if (join.privateRoom && !IsRoomId(join.roomId) && !r.Error()) {
      return Refused{"a private room is named by 1 to 9 digits"};
    }
    return join;
  }
  if (action == "seat_request") {
    return SeatRequest{r.Int("seat_id", 0, 4)};
  }
  if (action == "player_stood") {
    return StandUp{};
  }
  if (action == "emotion") {
    // Braces evaluate their members from left to right, so a bad page_id is reported ahead of a
    // bad emo_id.
    return Emotion{r.Int("page_id", 1, 3), r.Int("emo_id", 0, kMaxCoins)};
  }
  if (action == "Chat") {
    return Chat{r.Text("content")};
  }
  if (action == "send_gift") {
    return Gift{r.Int("Receiver_id", 0, 4), r.Int("GiftID", 0, kMaxCoins)};
  }
  if (action == "balance") {
    return Balance{r.Int("chips", 0, kMaxCoins)};
  }
  static constexpr std::array<std::string_view, 14> kRoundActions{"betting",
                                                                  "hit0",
                                                                  "hit1",
                                                                  "hit2",
                                                                  "split",
                                                                  "double",
                                                                  "double1",
                                                                  "double2",
                                                                  "stand",
                                                                  "stand1",
                                                                  "stand2",
                                                                  "hand_change",
                                                                  "insurance_accepted",
                                                                  "insurance_rejected"};
  if (std::find(kRoundActions.begin(), kRoundActions.end(), action) != kRoundActions.end()) {
    return RoundMove{action};
  }
  return Refused{"unknown action " + action.substr(0, 40)};
}

}  // namespace

ClientMessage ReadClientMessage(std::string_view text) {
  // No callback and no exceptions: broken text comes back as a discarded value, tested next.
  const json object = json::parse(text, nullptr, false);
  if (object.is_discarded()) {
    return Refused{"not JSON"};
  }
  if (!object.is_object()) {
    return Refused{"not a JSON object"};
  }
  // The focus record names its action with a capital A.
  if (const auto focus = object.find("Action"); focus != object.end() && focus->is_string()) {
    // Another value under the capital name is no error; the lower-case member is then looked up as
    // usual.
    const auto& value = focus->get_ref<const std::string&>();
    if (value == "NoFocus" || value == "YesFocus") {
      return Focus{value == "YesFocus"};
    }
  }
  const auto action = object.find("action");
  if (action == object.end() || !action->is_string()) {
    return Refused{"no action"};
  }
  Reader reader(object);
  auto message = ReadAction(action->get<std::string>(), reader);
  // Must come before the return: a seat_id of 7 has produced a SeatRequest for seat 0, which would
  // otherwise pass as a real wish for that seat.
  if (reader.Error()) {
    return Refused{*reader.Error()};
  }
  return message;
}

}  // namespace server
