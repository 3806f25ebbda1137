/*
 * Folds the record log into one statistics value: each record is parsed by itself, the local
 * player's seat is picked out of it, and that seat's hands go into the running totals and into one
 * text line of a bounded list. The small readers at the top absorb missing or mistyped members as
 * zero, an empty value or "?", so a round with a gap in it still counts for the rest. Nothing is
 * kept between calls: a new Read starts again from zero.
 */
#include "table/HandStatistics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace table {
namespace {

using nlohmann::json;

// A card as the history stores it, [suit, rank], written as the player reads it: "8♠".
std::string CardText(const json& card) {
  static constexpr std::array<std::string_view, 14> kRanks{"?", "A", "2", "3",  "4", "5", "6",
                                                           "7", "8", "9", "10", "J", "Q", "K"};
  static constexpr std::array<std::string_view, 5> kSuits{"?", "♠", "♣", "♦", "♥"};
  if (!card.is_array() || card.size() != 2 || !card[0].is_number_integer() ||
      !card[1].is_number_integer()) {
    return "?";
  }
  const auto suit = static_cast<std::size_t>(std::clamp(card[0].get<int>(), 0, 4));
  const auto rank = static_cast<std::size_t>(std::clamp(card[1].get<int>(), 0, 13));
  return std::string(kRanks[rank]) + std::string(kSuits[suit]);
}

std::string CardsText(const json& cards) {
  std::string text;
  for (const json& card : cards) {
    text += (text.empty() ? "" : " ") + CardText(card);
  }
  return text;
}

// The member `key` of an object, or an empty array when it is missing or not an array: a
// reference into the record, never a copy.
const json& ArrayAt(const json& object, const char* key) {
  // Static, so the reference handed out for a missing member stays valid after the call.
  static const json kNone = json::array();
  const auto found = object.find(key);
  return found != object.end() && found->is_array() ? *found : kNone;
}

const json& ObjectAt(const json& object, const char* key) {
  static const json kNone = json::object();
  const auto found = object.find(key);
  return found != object.end() && found->is_object() ? *found : kNone;
}

// Only integers are taken: a missing member, a text or a fraction such as 2.5 counts as 0.
long long Number(const json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<long long>() : 0;
}

// The last settlement decides a hand: a 21 of three or four cards is settled at "+0" first
// and then against the dealer.
std::string FinalStatus(const json& hand) {
  const auto settlements = hand.find("settlements");
  if (settlements == hand.end() || !settlements->is_array() || settlements->empty()) {
    return "";
  }
  const json& last = settlements->back();
  return last.contains("status") && last["status"].is_string() ? last["status"].get<std::string>()
                                                               : "";
}

void CountHand(HandStatistics& statistics, const json& hand) {
  ++statistics.hands;
  statistics.staked += Number(hand, "bet");
  bool blackjack = false;
  // Each settlement's payout is added, although only the last one decides the result. The flag
  // makes a blackjack count once for the hand, however many settlements name it.
  for (const json& settlement : ArrayAt(hand, "settlements")) {
    statistics.paid += Number(settlement, "payout");
    blackjack =
        blackjack || (settlement.is_object() && settlement.value("status", "") == "BlackJack");
  }
  statistics.blackjacks += blackjack ? 1 : 0;
  const std::string status = FinalStatus(hand);
  if (status == "Won" || status == "BlackJack" || status == "FiveDragons") {
    ++statistics.won;
  } else if (status == "Push") {
    // A hand without a final status still adds to hands and staked, but to none of won, pushed and
    // lost.
    ++statistics.pushed;
  } else if (!status.empty()) {
    ++statistics.lost;
  }
}

void CountRound(HandStatistics& statistics, const json& round) {
  const json* local = nullptr;
  for (const json& seat : ArrayAt(round, "players")) {
    if (seat.is_object() && seat.value("local", false)) {
      local = &seat;
    }
  }
  // A round the local player did not sit in leaves no trace in the totals or the list.
  if (local == nullptr) {
    return;
  }
  std::string line = "#" + std::to_string(Number(round, "round"));
  for (const json& hand : ArrayAt(*local, "hands")) {
    if (!hand.is_object()) {
      continue;
    }
    CountHand(statistics, hand);
    line += "  " + CardsText(ArrayAt(hand, "cards")) + " " + FinalStatus(hand);
  }
  const long long change = Number(round, "balance_after") - Number(round, "balance_before");
  statistics.biggestWin = std::max(statistics.biggestWin, change);
  line += "  dealer " + CardsText(ArrayAt(ObjectAt(round, "dealer"), "cards"));
  // std::to_string writes the minus itself, so only a gain needs a sign: "+150", "0", "-100".
  line += "  " + std::string(change > 0 ? "+" : "") + std::to_string(change);
  statistics.recent.push_front(std::move(line));
  // One line is added per call, so taking one off the far end is enough to keep the limit.
  if (statistics.recent.size() > HandStatistics::kRecentRounds) {
    statistics.recent.pop_back();
  }
}

}  // namespace

HandStatistics HandStatistics::Read(const engine::RecordLog& records) {
  HandStatistics statistics;
  records.ForEach([&statistics](std::string_view record) {
    // With exceptions off, a record that does not parse comes back as a discarded value, which is
    // not an object and so fails the test below.
    const json round = json::parse(record, nullptr, false);
    if (round.is_object() && round.contains("balance_before")) {
      CountRound(statistics, round);
    }
  });
  return statistics;
}

}  // namespace table
