/*
 * Turns a record sent by a phone of an online room into the record the table's host takes, or into
 * a refusal. One visit over the record's type picks the translation, and the answer has three
 * shapes: a record to pass on, a refusal text, or neither when the host needs no word.
 * Room::Receive looks at the refusal first and then at the record. A join takes another way:
 * Room::Admit has it rewritten as an announcement. Nothing here keeps state between calls.
 */
#include "server/OnlineToHost.h"

#include "multiplayer/RecordText.h"

namespace server {
namespace {

using namespace multiplayer;

// Merges several lambdas into one callable by inheriting the call operator of each, so that
// std::visit chooses among them by overload resolution. A lambda that names the exact record type
// wins over the generic one.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets the compiler deduce the lambda types from the braces, as they have no names to write out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// "stand", "stand1", "stand2" online are "", "Stand1", "Stand2" on the local network.
std::string WifiStandAction(const std::string& online) {
  // Only the first letter changes for the numbered ones: "stand1" loses its "s" and gains an "S".
  return online == "stand" ? std::string() : "S" + online.substr(1);
}

}  // namespace

HostWords OnlineToHost(const AnyRecord& online) {
  return std::visit(
      Overloaded{
          [](const seatData& r) {
            WifiSeatData out;
            out.SeatID = r.seat_id;
            return HostWords{out, {}};
          },
          [](const Betdata& r) {
            WifiBetData out;
            out.BetAmount = r.bet;
            out.Balence = r.chips;
            return HostWords{out, {}};
          },
          [](const HitData& r) {
            WifiHitData out;
            out.card = r.card;
            out.TurnOver = r.TurnOver;
            out.Action = r.action;
            return HostWords{out, {}};
          },
          [](const DoubleData& r) {
            WifiDoubleData out;
            out.Action = r.action;
            out.card = r.card;
            return HostWords{out, {}};
          },
          [](const SplitData& r) {
            WifiSplitData out;
            out.card1 = r.card1;
            out.card2 = r.card2;
            return HostWords{out, {}};
          },
          [](const StandData& r) {
            WifiStandData out;
            out.action = WifiStandAction(r.action);
            return HostWords{out, {}};
          },
          [](const InsurenceData& r) {
            // The host's variant holds this same type, so the record goes on unchanged.
            return HostWords{r, {}};
          },
          [](const ClientSeedData& r) {
            return HostWords{r, {}};
          },
          [](const StoodData&) {
            return HostWords{WifiStoodData{}, {}};
          },
          [](const EmotionData& r) {
            WifiEmotionData out;
            out.page_id = r.page_id;
            out.emo_id = r.emo_id;
            return HostWords{out, {}};
          },
          [](const ChatData& r) {
            WifiChatData out;
            out.Content = r.content;
            return HostWords{out, {}};
          },
          [](const GiftData& r) {
            WifiGiftData out;
            out.Receiver_id = r.Receiver_id;
            out.GiftID = r.GiftID;
            return HostWords{out, {}};
          },
          [](const BalanceData& r) {
            WifiBalenceData out;
            out.Balence = r.chips;
            return HostWords{out, {}};
          },
          // The host follows hands by the moves themselves, and an app in the background
          // keeps its seat until its turns pass; neither needs a word to the host.
          [](const HandChangeData&) { return HostWords{}; },
          [](const focusData&) { return HostWords{}; },
          [](const PlayerData&) {
            return HostWords{{}, "the phone is in a room already"};
          },
          [](const auto& other) {
            // The generic lambda takes whatever type is not named above, so a type newly added to
            // AnyRecord is refused here at run time and does not fail to compile.
            return HostWords{{},
                             std::string(RecordName(AnyRecord(other))) +
                                 " is not sent by a phone of an online room"};
          },
      },
      online);
}

// Members not set here keep the values a new UserProperties starts with.
UserProperties Announcement(const PlayerData& join) {
  UserProperties user;
  user.Name = join.name;
  user.ImageUrl = join.image;
  user.CoinBalence = join.chips;
  user.TotalGames = join.total_games;
  user.TotalWin = join.total_win;
  user.PlayerExistance = 1;
  return user;
}

}  // namespace server
