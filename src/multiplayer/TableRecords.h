// The messages of the shared table, one flat record each, with the list of members that
// fixes their names, their order on the wire and the values a reader accepts. The online
// records name themselves by their `action` text; the local-network records by their set
// of members; the host's own announcements by a leading `Kind` text. RecordText writes and
// reads every record from these lists alone, so a record's shape is stated once, here.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

namespace multiplayer {

// What a reader accepts for an integer member (and for each entry of a list of integers).
enum class Bound {
  // The full 32-bit range. It is also the default for texts and lists of records, where the bound
  // is not consulted.
  Any,
  // Both ends count, so these are the table's five seats.
  Seat,         // 0 to 4
  SeatOrNone,   // -1 to 4: -1 for no seat (no turn, or the dealer)
  // Starts at 1, so a card member left at its default 0 is refused by the reader.
  Card,         // a deck index, 1 to 52
  // 0 to 2147483647; the reader sets no tighter limit on amounts.
  NonNegative,  // coins and counters
  Flag,         // 0 or 1
  HandIndex,    // 0 or 1
  EmotionPage,  // 1 to 3
};

// One member of a record: its name on the wire, where it lives and what is accepted. A text
// member with `texts` accepts exactly those texts; without, any text up to the size cap.
template <class Record, class Value>
struct Field {
  // Compared exactly, case included, so "action" and "Action" are different members.
  std::string_view name;
  // A pointer to member, so one list serves both directions: the writer reads record.*member and
  // the reader assigns through it.
  Value Record::*member;
  // For a list of integers the bound applies to the entries, not to the length.
  Bound bound = Bound::Any;
  // A view that owns nothing; the arrays behind it must outlive the field, as the constexpr arrays
  // below do.
  std::span<const std::string_view> texts = {};
};

// For integers, lists and free texts. Value is deduced from the member pointer, and that type
// later selects how the member is written and read.
template <class Record, class Value>
constexpr Field<Record, Value> Member(std::string_view name, Value Record::*member,
                                      Bound bound = Bound::Any) {
  return {name, member, bound, {}};
}
// For a text limited to a fixed set. The set is checked on reading; writing puts out whatever the
// member holds.
template <class Record>
constexpr Field<Record, std::string> OneOf(std::string_view name, std::string Record::*member,
                                           std::span<const std::string_view> texts) {
  return {name, member, Bound::Any, texts};
}

// Counted in bytes and inclusive: 512 is accepted, 513 refused.
inline constexpr std::size_t kMaxTextBytes = 512;   // names, addresses, chat lines
// Applies to lists of every kind, records included, and 260 entries still pass.
inline constexpr std::size_t kMaxListLength = 260;  // a whole card pool
// Checked on the whole text before it is parsed.
inline constexpr std::size_t kMaxMessageBytes = 65536;

// Action texts the readers accept.
inline constexpr std::array<std::string_view, 2> kJoinActions{"join_request", "room_request"};
// A list of one text pins the member to a constant, which lets a reader tell records with the same
// member names apart.
inline constexpr std::array<std::string_view, 1> kSeatAction{"seat_request"};
inline constexpr std::array<std::string_view, 1> kBetAction{"betting"};
// Shared by HitData and WifiHitData, so a text added here is accepted in both.
inline constexpr std::array<std::string_view, 3> kHitActions{"hit0", "hit1", "hit2"};
inline constexpr std::array<std::string_view, 1> kSplitAction{"split"};
// Shared by DoubleData and WifiDoubleData.
inline constexpr std::array<std::string_view, 3> kDoubleActions{"double", "double1", "double2"};
// Lower case throughout, while the local-network list below has "Stand1" and "Stand2"; the exact
// match keeps those spellings apart.
inline constexpr std::array<std::string_view, 3> kStandActions{"stand", "stand1", "stand2"};
// Shared by HandChangeData and WifiHandChangeData, which makes their texts identical.
inline constexpr std::array<std::string_view, 1> kHandChangeAction{"hand_change"};
inline constexpr std::array<std::string_view, 2> kInsuranceActions{"insurance_accepted",
                                                                   "insurance_rejected"};
// Tells StoodData from StandData, since both consist of a single action.
inline constexpr std::array<std::string_view, 1> kStoodAction{"player_stood"};
inline constexpr std::array<std::string_view, 1> kEmotionAction{"emotion"};
// Capitalised, so "chat" is refused.
inline constexpr std::array<std::string_view, 1> kChatAction{"Chat"};
inline constexpr std::array<std::string_view, 1> kBalanceAction{"balance"};
inline constexpr std::array<std::string_view, 1> kGiftAction{"send_gift"};
inline constexpr std::array<std::string_view, 2> kFocusActions{"NoFocus", "YesFocus"};
inline constexpr std::array<std::string_view, 3> kWifiStandActions{"", "Stand1", "Stand2"};

// ---- Online-room records: the local player's actions sent to the game server.

struct PlayerData {
  // kName is the name given in refusals and by RecordName; it is not written to the wire.
  static constexpr std::string_view kName = "PlayerData";
  // Starts empty, which is not among kJoinActions, so the sender has to choose one of the two
  // texts.
  std::string action{};
  std::string name{};
  int chips = 0;
  std::string image{};
  int total_games = 0;
  int invitation_status = 0;
  int total_win = 0;
  std::string room_id{};
  // The order here is the wire order, whatever the order of declaration. A member missing from
  // this list would be neither written nor read, and moving an entry changes the format for both
  // ends.
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &PlayerData::action, kJoinActions),
                      Member("name", &PlayerData::name),
                      Member("chips", &PlayerData::chips, Bound::NonNegative),
                      Member("image", &PlayerData::image),
                      Member("total_games", &PlayerData::total_games, Bound::NonNegative),
                      Member("invitation_status", &PlayerData::invitation_status, Bound::Flag),
                      Member("total_win", &PlayerData::total_win, Bound::NonNegative),
                      Member("room_id", &PlayerData::room_id)};
  }
};

// Seat 5 is refused with "seatData: seat_id 5 is outside 0..4".
struct seatData {
  static constexpr std::string_view kName = "seatData";
  std::string action = "seat_request";
  int seat_id = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &seatData::action, kSeatAction),
                      Member("seat_id", &seatData::seat_id, Bound::Seat)};
  }
};

// The bounds are checked member by member, so a bet larger than chips still reads; comparing the
// two is left to whoever uses the record.
struct Betdata {
  static constexpr std::string_view kName = "Betdata";
  std::string action = "betting";
  int bet = 0;
  int chips = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &Betdata::action, kBetAction),
                      Member("bet", &Betdata::bet, Bound::NonNegative),
                      Member("chips", &Betdata::chips, Bound::NonNegative)};
  }
};

// Both action and card need setting before it is sent: an empty action and card 0 are outside what
// the reader takes.
struct HitData {
  static constexpr std::string_view kName = "HitData";
  std::string action{};
  int card = 0;
  int TurnOver = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &HitData::action, kHitActions),
                      Member("card", &HitData::card, Bound::Card),
                      Member("TurnOver", &HitData::TurnOver, Bound::Flag)};
  }
};

// Both cards travel in one record, and either being out of range refuses the whole of it.
struct SplitData {
  static constexpr std::string_view kName = "SplitData";
  std::string action = "split";
  int card1 = 0;
  int card2 = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &SplitData::action, kSplitAction),
                      Member("card1", &SplitData::card1, Bound::Card),
                      Member("card2", &SplitData::card2, Bound::Card)};
  }
};

// Has HitData's members without TurnOver. A hit sent without its TurnOver therefore matches this
// shape and is refused because "hit0" is not one of kDoubleActions.
struct DoubleData {
  static constexpr std::string_view kName = "DoubleData";
  std::string action{};
  int card = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &DoubleData::action, kDoubleActions),
                      Member("card", &DoubleData::card, Bound::Card)};
  }
};

// Valid as constructed for a plain stand; "stand1" and "stand2" have to be set. It is tried before
// StoodData, which has the same member, so an action unknown to both is refused under this name.
struct StandData {
  static constexpr std::string_view kName = "StandData";
  std::string action = "stand";
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &StandData::action, kStandActions)};
  }
};

// Also what a reader returns for the text of a WifiHandChangeData.
struct HandChangeData {
  static constexpr std::string_view kName = "HandChangeData";
  std::string action = "hand_change";
  int HandIndex = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &HandChangeData::action, kHandChangeAction),
                      Member("HandIndex", &HandChangeData::HandIndex, Bound::HandIndex)};
  }
};

// The action and the flag are checked separately, so the reader does not compare them with each
// other; a sender has to keep them in agreement.
struct InsurenceData {
  static constexpr std::string_view kName = "InsurenceData";
  std::string action{};
  int InsurenceStatus = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &InsurenceData::action, kInsuranceActions),
                      Member("InsurenceStatus", &InsurenceData::InsurenceStatus, Bound::Flag)};
  }
};

// Shares its one member with StandData. For "player_stood" the reader first refuses StandData,
// then succeeds here, and the earlier refusal is dropped.
struct StoodData {
  static constexpr std::string_view kName = "StoodData";
  std::string action = "player_stood";
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &StoodData::action, kStoodAction)};
  }
};

// page_id starts at 0, below the lowest page of 1, so it must be set before sending.
struct EmotionData {
  static constexpr std::string_view kName = "EmotionData";
  std::string action = "emotion";
  int page_id = 0;
  int emo_id = 0;
  int seat_id = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &EmotionData::action, kEmotionAction),
                      Member("page_id", &EmotionData::page_id, Bound::EmotionPage),
                      Member("emo_id", &EmotionData::emo_id, Bound::NonNegative),
                      Member("seat_id", &EmotionData::seat_id, Bound::Seat)};
  }
};

// The content is limited by bytes: at two bytes a letter in UTF-8, 256 letters fill it.
struct ChatData {
  static constexpr std::string_view kName = "ChatData";
  std::string action = "Chat";
  std::string content{};
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &ChatData::action, kChatAction),
                      Member("content", &ChatData::content)};
  }
};

// A Betdata that lost its bet would have these same members, but its action "betting" is refused
// here.
struct BalanceData {
  static constexpr std::string_view kName = "BalanceData";
  std::string action = "balance";
  int chips = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &BalanceData::action, kBalanceAction),
                      Member("chips", &BalanceData::chips, Bound::NonNegative)};
  }
};

// Both seat_id and Receiver_id must be seats from 0 to 4; GiftID has no upper limit beyond the
// 32-bit range.
struct GiftData {
  static constexpr std::string_view kName = "GiftData";
  std::string action = "send_gift";
  int seat_id = 0;
  int Receiver_id = 0;
  int GiftID = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &GiftData::action, kGiftAction),
                      Member("seat_id", &GiftData::seat_id, Bound::Seat),
                      Member("Receiver_id", &GiftData::Receiver_id, Bound::Seat),
                      Member("GiftID", &GiftData::GiftID, Bound::NonNegative)};
  }
};

// The capital A in the member's name keeps this shape apart from StandData and StoodData.
struct focusData {
  static constexpr std::string_view kName = "focusData";
  std::string Action{};
  static constexpr auto Fields() {
    return std::tuple{OneOf("Action", &focusData::Action, kFocusActions)};
  }
};

// Recognised by its member name alone, with free text inside.
struct LobbyData {
  static constexpr std::string_view kName = "LobbyData";
  std::string Message{};
  static constexpr auto Fields() { return std::tuple{Member("Message", &LobbyData::Message)}; }
};

// ---- Local-network records. `IPAddress` is filled by the transport's side of the host.

struct UserProperties {
  // Travels alone or as an entry of ExistingPlayersData. All seventeen members must be present and
  // in order in both places.
  static constexpr std::string_view kName = "UserProperties";
  int SeatID = 0;
  std::string Name{};
  std::string ImageUrl{};
  int BetAmount = 0;
  int CoinBalence = 0;
  int TotalGames = 0;
  int TotalWin = 0;
  // An empty list is accepted here and in the two lists below; each card present must be 1 to 52.
  std::vector<int> CardsIndexs{};
  std::vector<int> CardsIndexs1{};
  std::vector<int> CardsIndexs2{};
  int PlayerExistance = 0;
  int PlayerActiveStatus = 0;
  int PlayerSittedStatus = 0;
  std::string IPAddress{};
  int playerEjected = 0;
  // Holds hand indexes, not one flag per hand: a list with just 1 marks the second hand alone, and
  // an empty list marks none.
  std::vector<int> DoubledHands{};  // this round: 0 the first (or only) hand, 1 the second
  int Insured = 0;                  // the seat took insurance this round
  static constexpr auto Fields() {
    using U = UserProperties;
    // A fault inside a nested player is reported with its whole path, such as
    // "ExistingPlayersData: All_Players entry 2 CardsIndexs entry 0 53 is outside 1..52".
    return std::tuple{Member("SeatID", &U::SeatID, Bound::Seat),
                      Member("Name", &U::Name),
                      Member("ImageUrl", &U::ImageUrl),
                      Member("BetAmount", &U::BetAmount, Bound::NonNegative),
                      Member("CoinBalence", &U::CoinBalence, Bound::NonNegative),
                      Member("TotalGames", &U::TotalGames, Bound::NonNegative),
                      Member("TotalWin", &U::TotalWin, Bound::NonNegative),
                      Member("CardsIndexs", &U::CardsIndexs, Bound::Card),
                      Member("CardsIndexs1", &U::CardsIndexs1, Bound::Card),
                      Member("CardsIndexs2", &U::CardsIndexs2, Bound::Card),
                      Member("PlayerExistance", &U::PlayerExistance, Bound::Flag),
                      Member("PlayerActiveStatus", &U::PlayerActiveStatus, Bound::Flag),
                      Member("PlayerSittedStatus", &U::PlayerSittedStatus, Bound::Flag),
                      Member("IPAddress", &U::IPAddress),
                      Member("playerEjected", &U::playerEjected, Bound::Flag),
                      Member("DoubledHands", &U::DoubledHands, Bound::HandIndex),
                      Member("Insured", &U::Insured, Bound::Flag)};
  }
};

// Without PlayerClosed the remaining two members, in this order, are exactly those of
// WifiStoodData, so that flag must always be written.
struct WifiSeatData {
  static constexpr std::string_view kName = "WifiSeatData";
  int SeatID = 0;
  std::string IPAddress{};
  int PlayerClosed = 0;
  static constexpr auto Fields() {
    return std::tuple{Member("SeatID", &WifiSeatData::SeatID, Bound::Seat),
                      Member("IPAddress", &WifiSeatData::IPAddress),
                      Member("PlayerClosed", &WifiSeatData::PlayerClosed, Bound::Flag)};
  }
};

// Has no action text; the four member names alone identify it. BetAmount 0 is within the bound.
struct WifiBetData {
  static constexpr std::string_view kName = "WifiBetData";
  int BetAmount = 0;
  int Balence = 0;
  int SeatID = 0;
  std::string IPAddress{};
  static constexpr auto Fields() {
    return std::tuple{Member("BetAmount", &WifiBetData::BetAmount, Bound::NonNegative),
                      Member("Balence", &WifiBetData::Balence, Bound::NonNegative),
                      Member("SeatID", &WifiBetData::SeatID, Bound::Seat),
                      Member("IPAddress", &WifiBetData::IPAddress)};
  }
};

// Balence is spelled this way on the wire, so correcting the spelling in the list would stop the
// two ends from understanding each other.
struct WifiBalenceData {
  static constexpr std::string_view kName = "WifiBalenceData";
  int Balence = 0;
  std::string IPAddress{};
  static constexpr auto Fields() {
    return std::tuple{Member("Balence", &WifiBalenceData::Balence, Bound::NonNegative),
                      Member("IPAddress", &WifiBalenceData::IPAddress)};
  }
};

// SharedRoundCheck takes card as the next one from the dealt pool, so these records must reach it
// in the order the cards were drawn.
struct WifiHitData {
  static constexpr std::string_view kName = "WifiHitData";
  std::string IPAddress{};
  int card = 0;
  int TurnOver = 0;
  std::string Action{};
  int SeatID = 0;
  static constexpr auto Fields() {
    return std::tuple{Member("IPAddress", &WifiHitData::IPAddress),
                      Member("card", &WifiHitData::card, Bound::Card),
                      Member("TurnOver", &WifiHitData::TurnOver, Bound::Flag),
                      OneOf("Action", &WifiHitData::Action, kHitActions),
                      Member("SeatID", &WifiHitData::SeatID, Bound::Seat)};
  }
};

// The order of the two cards matters: SharedRoundCheck counts card1 as drawn before card2, and
// swapping two different cards would make its check fail.
struct WifiSplitData {
  static constexpr std::string_view kName = "WifiSplitData";
  std::string IPAddress{};
  int card1 = 0;
  int card2 = 0;
  int SeatID = 0;
  static constexpr auto Fields() {
    return std::tuple{Member("IPAddress", &WifiSplitData::IPAddress),
                      Member("card1", &WifiSplitData::card1, Bound::Card),
                      Member("card2", &WifiSplitData::card2, Bound::Card),
                      Member("SeatID", &WifiSplitData::SeatID, Bound::Seat)};
  }
};

// Action leads here, whereas WifiHitData starts with IPAddress. SharedRoundCheck counts the card
// as one draw, the same as a hit.
struct WifiDoubleData {
  static constexpr std::string_view kName = "WifiDoubleData";
  std::string Action{};
  std::string IPAddress{};
  int card = 0;
  int SeatID = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("Action", &WifiDoubleData::Action, kDoubleActions),
                      Member("IPAddress", &WifiDoubleData::IPAddress),
                      Member("card", &WifiDoubleData::card, Bound::Card),
                      Member("SeatID", &WifiDoubleData::SeatID, Bound::Seat)};
  }
};

// The member is the lower-case action although the local hit and double records use Action, so the
// name has to be kept as it is.
struct WifiStandData {
  static constexpr std::string_view kName = "WifiStandData";
  std::string action{};
  std::string IPAddress{};
  int SeatID = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &WifiStandData::action, kWifiStandActions),
                      Member("IPAddress", &WifiStandData::IPAddress),
                      Member("SeatID", &WifiStandData::SeatID, Bound::Seat)};
  }
};

// Not an alternative of AnyRecord: its text is read as HandChangeData, so code that handles read
// records has to look for that type.
struct WifiHandChangeData {
  static constexpr std::string_view kName = "WifiHandChangeData";
  std::string action = "hand_change";
  int HandIndex = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("action", &WifiHandChangeData::action, kHandChangeAction),
                      Member("HandIndex", &WifiHandChangeData::HandIndex, Bound::HandIndex)};
  }
};

// Starts at -1, no seat, which is a value the reader accepts; -2 is refused.
struct WifiTurnData {
  static constexpr std::string_view kName = "WifiTurnData";
  int SeatID = -1;
  static constexpr auto Fields() {
    return std::tuple{Member("SeatID", &WifiTurnData::SeatID, Bound::SeatOrNone)};
  }
};

// Content is capitalised here and lower case in ChatData, and no action is sent.
struct WifiChatData {
  static constexpr std::string_view kName = "WifiChatData";
  std::string IPAddress{};
  std::string Content{};
  static constexpr auto Fields() {
    return std::tuple{Member("IPAddress", &WifiChatData::IPAddress),
                      Member("Content", &WifiChatData::Content)};
  }
};

// IPAddress stands where GiftData has its action; the sender's and receiver's seats keep the same
// bounds.
struct WifiGiftData {
  static constexpr std::string_view kName = "WifiGiftData";
  std::string IPAddress{};
  int SeatID = 0;
  int Receiver_id = 0;
  int GiftID = 0;
  static constexpr auto Fields() {
    return std::tuple{Member("IPAddress", &WifiGiftData::IPAddress),
                      Member("SeatID", &WifiGiftData::SeatID, Bound::Seat),
                      Member("Receiver_id", &WifiGiftData::Receiver_id, Bound::Seat),
                      Member("GiftID", &WifiGiftData::GiftID, Bound::NonNegative)};
  }
};

// As in EmotionData, page_id 0 is refused, so the default must be replaced.
struct WifiEmotionData {
  static constexpr std::string_view kName = "WifiEmotionData";
  std::string IPAddress{};
  int page_id = 0;
  int emo_id = 0;
  int SeatID = 0;
  static constexpr auto Fields() {
    return std::tuple{Member("IPAddress", &WifiEmotionData::IPAddress),
                      Member("page_id", &WifiEmotionData::page_id, Bound::EmotionPage),
                      Member("emo_id", &WifiEmotionData::emo_id, Bound::NonNegative),
                      Member("SeatID", &WifiEmotionData::SeatID, Bound::Seat)};
  }
};

// Has the same two members as WifiStoodData, and only their order separates the two: IPAddress
// first means this record. Swapping the entries would make one read as the other. SeatID may be -1
// here, unlike in WifiStoodData.
struct WIfiInsurenceData {
  static constexpr std::string_view kName = "WIfiInsurenceData";
  std::string IPAddress{};
  int SeatID = 0;
  static constexpr auto Fields() {
    return std::tuple{Member("IPAddress", &WIfiInsurenceData::IPAddress),
                      Member("SeatID", &WIfiInsurenceData::SeatID, Bound::SeatOrNone)};
  }
};

// SeatID comes first, which is what sets it apart from WIfiInsurenceData.
struct WifiStoodData {
  static constexpr std::string_view kName = "WifiStoodData";
  int SeatID = 0;
  std::string IPAddress{};
  static constexpr auto Fields() {
    return std::tuple{Member("SeatID", &WifiStoodData::SeatID, Bound::Seat),
                      Member("IPAddress", &WifiStoodData::IPAddress)};
  }
};

// The one record that nests others. A single bad player refuses the whole record, so no partial
// table is handed on.
struct ExistingPlayersData {
  static constexpr std::string_view kName = "ExistingPlayersData";
  // The only cap on the number of entries is kMaxListLength; the reader does not check that seats
  // are distinct or at most five.
  std::vector<UserProperties> All_Players{};
  std::vector<int> BankerCards{};
  // -1 means that no seat has the turn.
  int Turn = -1;
  int GameStarted = 0;
  std::string JoinedPlayerIP{};
  static constexpr auto Fields() {
    using E = ExistingPlayersData;
    return std::tuple{Member("All_Players", &E::All_Players),
                      Member("BankerCards", &E::BankerCards, Bound::Card),
                      Member("Turn", &E::Turn, Bound::SeatOrNone),
                      Member("GameStarted", &E::GameStarted, Bound::Flag),
                      Member("JoinedPlayerIP", &E::JoinedPlayerIP)};
  }
};

// GameCards leads on the wire but comes last in drawing order: SharedRoundCheck lines up
// BankerCards, then PlayerCards0 to PlayerCards4, then GameCards.
struct PlayersCardData {
  static constexpr std::string_view kName = "PlayersCardData";
  // The pool that later hits, doubles and splits take from, front to back. At most kMaxListLength
  // cards are accepted.
  std::vector<int> GameCards{};
  std::vector<int> BankerCards{};
  // An empty list here or in the next four marks a seat without a bet for SharedRoundCheck, and
  // list n belongs to seat n.
  std::vector<int> PlayerCards0{};
  std::vector<int> PlayerCards1{};
  std::vector<int> PlayerCards2{};
  std::vector<int> PlayerCards3{};
  std::vector<int> PlayerCards4{};
  int InsurenceActive = 0;
  int Turn = -1;
  static constexpr auto Fields() {
    using P = PlayersCardData;
    return std::tuple{Member("GameCards", &P::GameCards, Bound::Card),
                      Member("BankerCards", &P::BankerCards, Bound::Card),
                      Member("PlayerCards0", &P::PlayerCards0, Bound::Card),
                      Member("PlayerCards1", &P::PlayerCards1, Bound::Card),
                      Member("PlayerCards2", &P::PlayerCards2, Bound::Card),
                      Member("PlayerCards3", &P::PlayerCards3, Bound::Card),
                      Member("PlayerCards4", &P::PlayerCards4, Bound::Card),
                      Member("InsurenceActive", &P::InsurenceActive, Bound::Flag),
                      Member("Turn", &P::Turn, Bound::SeatOrNone)};
  }
};

// ---- The host's own announcements to the phones of its table, each led by its `Kind`.

inline constexpr std::array<std::string_view, 1> kSeatTakenKind{"SeatTaken"};
// Each Kind list holds one text, equal to the default of its record's Kind member; changing one
// without the other would make a freshly built record unreadable.
inline constexpr std::array<std::string_view, 1> kBettingOpenKind{"BettingOpen"};
// InsuranceTaken and PlayerEjected have the same members, Kind and SeatID, so this text is what
// separates them.
inline constexpr std::array<std::string_view, 1> kInsuranceTakenKind{"InsuranceTaken"};
inline constexpr std::array<std::string_view, 1> kRoundFinishedKind{"RoundFinished"};
inline constexpr std::array<std::string_view, 1> kPlayerEjectedKind{"PlayerEjected"};
inline constexpr std::array<std::string_view, 1> kRoomClosedKind{"RoomClosed"};
// The text is "ClientSeed", although the struct is called ClientSeedData.
inline constexpr std::array<std::string_view, 1> kClientSeedKind{"ClientSeed"};
inline constexpr std::array<std::string_view, 1> kSeatSettledAwayKind{"SeatSettledAway"};

// A seat was granted; `Yours` is 1 in the copy sent to the phone that asked for it.
struct SeatTaken {
  // Kind is the first member on the wire, and the reader refuses the record if it is moved.
  static constexpr std::string_view kName = "SeatTaken";
  std::string Kind = "SeatTaken";
  int SeatID = 0;
  std::string Name{};
  std::string ImageUrl{};
  int CoinBalence = 0;
  int TotalGames = 0;
  int TotalWin = 0;
  // SharedRoundCheck takes its own seat from a copy holding 1; a copy with 0 leaves the seat it
  // knows unchanged.
  int Yours = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("Kind", &SeatTaken::Kind, kSeatTakenKind),
                      Member("SeatID", &SeatTaken::SeatID, Bound::Seat),
                      Member("Name", &SeatTaken::Name),
                      Member("ImageUrl", &SeatTaken::ImageUrl),
                      Member("CoinBalence", &SeatTaken::CoinBalence, Bound::NonNegative),
                      Member("TotalGames", &SeatTaken::TotalGames, Bound::NonNegative),
                      Member("TotalWin", &SeatTaken::TotalWin, Bound::NonNegative),
                      Member("Yours", &SeatTaken::Yours, Bound::Flag)};
  }
};

// Betting is open for the host's round `TableRound`, whose cards the server seed behind
// `Commit` (hex SHA-256) fixes together with the bettors' client seeds.
struct BettingOpen {
  // SharedRoundCheck keeps the first Commit it hears until a dealt round is revealed, so repeating
  // this record with another value does not replace it.
  static constexpr std::string_view kName = "BettingOpen";
  std::string Kind = "BettingOpen";
  int TableRound = 0;
  // Read as free text: its length and hex digits are not checked at this point.
  std::string Commit{};
  static constexpr auto Fields() {
    return std::tuple{OneOf("Kind", &BettingOpen::Kind, kBettingOpenKind),
                      Member("TableRound", &BettingOpen::TableRound, Bound::NonNegative),
                      Member("Commit", &BettingOpen::Commit)};
  }
};

// A phone's client seed for the round it bets in, sent to the host with its bet.
struct ClientSeedData {
  // Follows the Kind text instead of the struct's name, so refusals and log lines say
  // "ClientSeed".
  static constexpr std::string_view kName = "ClientSeed";
  std::string Kind = "ClientSeed";
  // Should contain no comma: SharedRoundCheck splits the round's joined seeds at commas, and such
  // a seed would count as two and fail the check.
  std::string Seed{};
  static constexpr auto Fields() {
    return std::tuple{OneOf("Kind", &ClientSeedData::Kind, kClientSeedKind),
                      Member("Seed", &ClientSeedData::Seed)};
  }
};

// The host accepted the insurance of a seat.
struct InsuranceTaken {
  // Comes before PlayerEjected in AnyRecord, so an unknown Kind with a SeatID is refused under
  // this name.
  static constexpr std::string_view kName = "InsuranceTaken";
  std::string Kind = "InsuranceTaken";
  int SeatID = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("Kind", &InsuranceTaken::Kind, kInsuranceTakenKind),
                      Member("SeatID", &InsuranceTaken::SeatID, Bound::Seat)};
  }
};

// The players' moves of round `TableRound` are over: the dealer plays and every hand settles.
// The round's server seed (hex) is revealed with the client seed its cards were drawn by.
struct RoundFinished {
  // Prompts SharedRoundCheck to judge the round, so moves belonging to it must be heard before
  // this record.
  static constexpr std::string_view kName = "RoundFinished";
  std::string Kind = "RoundFinished";
  int TableRound = 0;
  std::string ServerSeed{};
  // The bettors' seeds in seat order, separated by commas, all within one 512-byte text. For five
  // bettors, 101 bytes each makes 509 with the four commas and fits; 102 each makes 514 and is
  // refused.
  std::string ClientSeed{};
  static constexpr auto Fields() {
    return std::tuple{OneOf("Kind", &RoundFinished::Kind, kRoundFinishedKind),
                      Member("TableRound", &RoundFinished::TableRound, Bound::NonNegative),
                      Member("ServerSeed", &RoundFinished::ServerSeed),
                      Member("ClientSeed", &RoundFinished::ClientSeed)};
  }
};

// The phone of a seat left: its player goes once its hands are empty.
struct PlayerEjected {
  // Read only after InsuranceTaken has refused the Kind, since the member names are the same.
  static constexpr std::string_view kName = "PlayerEjected";
  std::string Kind = "PlayerEjected";
  int SeatID = 0;
  static constexpr auto Fields() {
    return std::tuple{OneOf("Kind", &PlayerEjected::Kind, kPlayerEjectedKind),
                      Member("SeatID", &PlayerEjected::SeatID, Bound::Seat)};
  }
};

// To a phone back after the end of round `TableRound`, which its seat was dealt into and
// played out without it: the seat bet from `BalanceBefore`, staked `Stake` in all and was
// paid `Payout` back, as the host's table settled it.
struct SeatSettledAway {
  // The three amounts are sent separately and none may be negative, so a loss appears as a Payout
  // below the Stake: a stake of 100 with nothing back is Stake 100 and Payout 0.
  static constexpr std::string_view kName = "SeatSettledAway";
  std::string Kind = "SeatSettledAway";
  int TableRound = 0;
  int SeatID = 0;
  int BalanceBefore = 0;
  int Stake = 0;
  int Payout = 0;
  static constexpr auto Fields() {
    using S = SeatSettledAway;
    return std::tuple{OneOf("Kind", &S::Kind, kSeatSettledAwayKind),
                      Member("TableRound", &S::TableRound, Bound::NonNegative),
                      Member("SeatID", &S::SeatID, Bound::Seat),
                      Member("BalanceBefore", &S::BalanceBefore, Bound::NonNegative),
                      Member("Stake", &S::Stake, Bound::NonNegative),
                      Member("Payout", &S::Payout, Bound::NonNegative)};
  }
};

// The host closed the room.
struct RoomClosed {
  // Kind is its only member. ReadServerMessage passes over a "RoomClosed" text without a Reason,
  // which leaves it to be read as this record; one with a Reason has an extra member and does not
  // fit here.
  static constexpr std::string_view kName = "RoomClosed";
  std::string Kind = "RoomClosed";
  static constexpr auto Fields() {
    return std::tuple{OneOf("Kind", &RoomClosed::Kind, kRoomClosedKind)};
  }
};

// Every record a reader recognises. Records with the same members (the online stand and
// leave records) are told apart by their texts; `WifiHandChangeData` is written exactly as
// `HandChangeData` and is read as it.
using AnyRecord = std::variant<
    PlayerData, seatData, Betdata, HitData, SplitData, DoubleData, StandData, HandChangeData,
    InsurenceData, StoodData, EmotionData, ChatData, BalanceData, GiftData, focusData, LobbyData,
    UserProperties, WifiSeatData, WifiBetData, WifiBalenceData, WifiHitData, WifiSplitData,
    WifiDoubleData, WifiStandData, WifiTurnData, WifiChatData, WifiGiftData, WifiEmotionData,
    WIfiInsurenceData, WifiStoodData, ExistingPlayersData, PlayersCardData, SeatTaken, BettingOpen,
    InsuranceTaken, RoundFinished, PlayerEjected, RoomClosed, ClientSeedData, SeatSettledAway>;

}  // namespace multiplayer
