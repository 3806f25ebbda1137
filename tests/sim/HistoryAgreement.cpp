#include "HistoryAgreement.h"

#include <nlohmann/json.hpp>

#include <map>
#include <sstream>

namespace sim::testing {

namespace {

using Json = nlohmann::json;

// What every phone must show alike of one round: the dealer's cards and every seat's
// hands without the actions, which only the seat's own phone knows fully.
Json SharedView(const Json& entry) {
  Json view = Json::object();
  view["dealer"] =
      entry.contains("dealer") ? entry["dealer"].value("cards", Json::array()) : Json();
  Json seats = Json::array();
  for (const Json& player : entry.value("players", Json::array())) {
    Json hands = Json::array();
    for (const Json& hand : player.value("hands", Json::array())) {
      Json settlements = Json::array();
      for (const Json& settlement : hand.value("settlements", Json::array())) {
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
  view["seats"] = seats;
  return view;
}

}  // namespace

std::vector<std::string> CheckAgreement(const std::vector<std::string>& histories) {
  std::vector<std::string> disagreements;
  // By table round: the first phone that settled it, and what it showed.
  std::map<long long, std::pair<std::size_t, Json>> shown;
  for (std::size_t phone = 0; phone < histories.size(); ++phone) {
    std::istringstream lines(histories[phone]);
    for (std::string line; std::getline(lines, line);) {
      const Json entry = Json::parse(line, nullptr, false);
      if (entry.is_discarded() || !entry.is_object()) {
        disagreements.push_back("phone " + std::to_string(phone + 1) + ": a line is not JSON");
        continue;
      }
      if (entry.contains("grant")) {
        continue;
      }
      if (!entry.contains("table_round") || !entry["table_round"].is_number_integer()) {
        disagreements.push_back("phone " + std::to_string(phone + 1) + ": round " +
                                entry.value("round", Json()).dump() + " has no table_round");
        continue;
      }
      const long long round = entry["table_round"].get<long long>();
      const Json view = SharedView(entry);
      const auto [first, inserted] = shown.try_emplace(round, phone, view);
      if (!inserted && first->second.second != view) {
        disagreements.push_back("table round " + std::to_string(round) + ": phone " +
                                std::to_string(first->second.first + 1) + " showed " +
                                first->second.second.dump() + ", phone " +
                                std::to_string(phone + 1) + " showed " + view.dump());
      }
    }
  }
  return disagreements;
}

}  // namespace sim::testing
