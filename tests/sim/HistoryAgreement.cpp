/*
 * Compares the round histories of several phones and lists where they contradict each other.
 * CheckAgreement reads each history line by line, reduces a round to its SharedView and keeps the
 * first view seen for each table round as the reference for later ones. Entries for rounds settled
 * while a phone was away are set aside until all histories are read, because the phone that showed
 * the round may come later in the list. CheckSettledAway then compares their totals with the sums
 * SeatMoney takes from the reference view.
 */
#include "HistoryAgreement.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <sstream>
#include <utility>

namespace sim::testing {

namespace {

using Json = nlohmann::json;

// What every phone must show alike of one round: the dealer's cards and every seat's
// hands without the actions, which only the seat's own phone knows fully.
Json SharedView(const Json& entry) {
  Json view = Json::object();
  // A missing dealer gives null, which differs from a dealer with an empty card list.
  view["dealer"] =
      entry.contains("dealer") ? entry["dealer"].value("cards", Json::array()) : Json();
  Json seats = Json::array();
  for (const Json& player : entry.value("players", Json::array())) {
    Json hands = Json::array();
    for (const Json& hand : player.value("hands", Json::array())) {
      Json settlements = Json::array();
      for (const Json& settlement : hand.value("settlements", Json::array())) {
        // A missing member becomes null, so two phones that both lack it still agree.
        settlements.push_back({{"status", settlement.value("status", Json())},
                               {"payout", settlement.value("payout", Json())}});
      }
      hands.push_back({{"cards", hand.value("cards", Json::array())},
                       {"bet", hand.value("bet", Json())},
                       {"settlements", settlements}});
    }
    seats.push_back({{"seat", player.value("seat", Json())},
                     {"insurance", player.value("insurance", Json())},
                     {"hands", hands}});
  }
  // Arrays compare by position, so the same seats listed in another order count as a difference.
  view["seats"] = seats;
  return view;
}

// A seat's bets and payouts in a phone's view of a round; none when the seat did not play.
std::optional<std::pair<long long, long long>> SeatMoney(const Json& view, long long seat) {
  for (const Json& player : view["seats"]) {
    if (player.value("seat", Json()) != Json(seat)) {
      continue;
    }
    long long bets = 0;
    long long payouts = 0;
    for (const Json& hand : player["hands"]) {
      bets += hand.value("bet", 0LL);
      for (const Json& settlement : hand["settlements"]) {
        payouts += settlement.value("payout", 0LL);
      }
    }
    // The sums run over all of the seat's hands: split hands with bets 100 and 100 and payouts 200
    // and 0 give {200, 200}.
    return std::pair{bets, payouts};
  }
  return std::nullopt;
}

// A round settled for a phone while it was away must be what the phones at the table showed.
void CheckSettledAway(const Json& entry, std::size_t phone,
                      const std::map<long long, std::pair<std::size_t, Json>>& shown,
                      std::vector<std::string>& disagreements) {
  const long long round = entry.value("table_round", 0LL);
  const Json& away = entry["settled_away"];
  const auto at = shown.find(round);
  // With no reference view of the round there is nothing to compare, so the entry passes without a
  // report.
  if (at == shown.end() || !away.is_object()) {
    return;
  }
  const auto money = SeatMoney(at->second.second, away.value("seat", -1LL));
  const std::pair<long long, long long> told{away.value("bets", -1LL), away.value("payout", -1LL)};
  // An empty optional differs from every pair, so a seat missing from the shown round is reported
  // too.
  if (money != told) {
    disagreements.push_back("table round " + std::to_string(round) + ": phone " +
                            std::to_string(phone + 1) + " was settled " + away.dump() +
                            " while away, phone " + std::to_string(at->second.first + 1) +
                            " showed the seat otherwise");
  }
}

}  // namespace

std::vector<std::string> CheckAgreement(const std::vector<std::string>& histories) {
  std::vector<std::string> disagreements;
  // By table round: the first phone that settled it, and what it showed.
  std::map<long long, std::pair<std::size_t, Json>> shown;
  std::vector<std::pair<std::size_t, Json>> settledAway;  // checked once every round is known
  for (std::size_t phone = 0; phone < histories.size(); ++phone) {
    std::istringstream lines(histories[phone]);
    for (std::string line; std::getline(lines, line);) {
      // With exceptions off, a malformed line, even a blank one, comes back as a discarded value
      // and is reported below.
      const Json entry = Json::parse(line, nullptr, false);
      if (entry.is_discarded() || !entry.is_object()) {
        disagreements.push_back("phone " + std::to_string(phone + 1) + ": a line is not JSON");
        continue;
      }
      if (entry.contains("grant")) {
        continue;
      }
      // This must precede the view comparison: such an entry would otherwise be taken for a round
      // the phone had shown.
      if (entry.contains("settled_away")) {
        settledAway.emplace_back(phone, entry);
        continue;
      }
      if (!entry.contains("table_round") || !entry["table_round"].is_number_integer()) {
        disagreements.push_back("phone " + std::to_string(phone + 1) + ": round " +
                                entry.value("round", Json()).dump() + " has no table_round");
        continue;
      }
      const long long round = entry["table_round"].get<long long>();
      const Json view = SharedView(entry);
      // try_emplace keeps an existing view, so the first one stays the reference. If phone 1 shows
      // X and phones 2 and 3 show Y, two disagreements result, both against phone 1.
      const auto [first, inserted] = shown.try_emplace(round, phone, view);
      if (!inserted && first->second.second != view) {
        disagreements.push_back("table round " + std::to_string(round) + ": phone " +
                                std::to_string(first->second.first + 1) + " showed " +
                                first->second.second.dump() + ", phone " +
                                std::to_string(phone + 1) + " showed " + view.dump());
      }
    }
  }
  for (const auto& [phone, entry] : settledAway) {
    CheckSettledAway(entry, phone, shown, disagreements);
  }
  return disagreements;
}

}  // namespace sim::testing
