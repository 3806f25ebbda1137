#include "fair/HistoryVerifier.h"

#include "fair/RoundProof.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace fair {
namespace {

using nlohmann::json;

constexpr int kRanksPerSuit = 13;

// The proof as the entry states it; none when a member is missing or of the wrong kind.
std::optional<RoundProof> ReadProof(const json& entry) {
  const auto fair = entry.find("fair");
  if (fair == entry.end() || !fair->is_object()) {
    return std::nullopt;
  }
  const auto text = [&](const char* key) -> const json* {
    const auto member = fair->find(key);
    return member != fair->end() && member->is_string() ? &*member : nullptr;
  };
  const json* commit = text("commit");
  const json* seed = text("server_seed");
  const json* client = text("client_seed");
  const auto drawn = fair->find("drawn");
  if (commit == nullptr || seed == nullptr || client == nullptr || drawn == fair->end() ||
      !drawn->is_array()) {
    return std::nullopt;
  }
  RoundProof proof{
      commit->get<std::string>(), seed->get<std::string>(), client->get<std::string>(), {}};
  for (const json& id : *drawn) {
    if (!id.is_number_integer()) {
      return std::nullopt;
    }
    proof.drawn.push_back(id.get<int>());
  }
  return proof;
}

// Appends the ids of one "cards" list of [suit, rank] pairs; false when it is malformed.
bool AddCards(const json& holder, std::vector<int>& ids) {
  const auto cards = holder.find("cards");
  if (cards == holder.end() || !cards->is_array()) {
    return false;
  }
  for (const json& card : *cards) {
    if (!card.is_array() || card.size() != 2 || !card[0].is_number_integer() ||
        !card[1].is_number_integer()) {
      return false;
    }
    ids.push_back((card[0].get<int>() - 1) * kRanksPerSuit + card[1].get<int>());
  }
  return true;
}

// Every card held by the dealer and the players' hands; none when the entry is malformed.
std::optional<std::vector<int>> CardsHeld(const json& entry) {
  std::vector<int> ids;
  const auto dealer = entry.find("dealer");
  const auto players = entry.find("players");
  if (dealer == entry.end() || !dealer->is_object() || !AddCards(*dealer, ids) ||
      players == entry.end() || !players->is_array()) {
    return std::nullopt;
  }
  for (const json& player : *players) {
    const auto hands = player.is_object() ? player.find("hands") : player.end();
    if (hands == player.end() || !hands->is_array()) {
      return std::nullopt;
    }
    for (const json& hand : *hands) {
      if (!hand.is_object() || !AddCards(hand, ids)) {
        return std::nullopt;
      }
    }
  }
  return ids;
}

// At the single-player table the hands hold exactly the cards drawn. At a shared table
// (an entry with "table_round") the dealer's five reserved cards are drawn whether played or
// not and a seat that left takes its hands along, so the hands hold some of them: each card
// held is drawn, no more often than drawn.
bool HoldsDrawnCards(std::vector<int> held, std::vector<int> drawn, bool sharedTable) {
  std::sort(held.begin(), held.end());
  std::sort(drawn.begin(), drawn.end());
  return sharedTable ? std::includes(drawn.begin(), drawn.end(), held.begin(), held.end())
                     : held == drawn;
}

// Why the round fails, or "" when it is sound.
std::string FaultOf(const json& entry) {
  const std::optional<RoundProof> proof = ReadProof(entry);
  if (!proof) {
    return "no readable proof of the cards (\"fair\")";
  }
  const ProofVerdict verdict =
      CheckRound(proof->commit, proof->serverSeed, proof->clientSeed, proof->drawn);
  if (verdict != ProofVerdict::Sound) {
    return std::string(DescribeVerdict(verdict));
  }
  const std::optional<std::vector<int>> held = CardsHeld(entry);
  if (!held) {
    return "the hands' cards cannot be read";
  }
  if (!HoldsDrawnCards(*held, proof->drawn, entry.contains("table_round"))) {
    return "the hands hold other cards than those drawn";
  }
  return "";
}

}  // namespace

void HistoryVerifier::Feed(std::string_view line) {
  ++lines_;
  if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
    return;
  }
  const json entry = json::parse(line, nullptr, false);
  if (!entry.is_object()) {
    failures_.push_back(fmt::format("line {}: not a JSON object", lines_));
    ++unreadableLines_;
    return;
  }
  const auto round = entry.find("round");
  if (round == entry.end()) {
    return;  // a free-coin grant or another note between rounds
  }
  if (const auto abandoned = entry.find("abandoned");
      abandoned != entry.end() && *abandoned == true) {
    ++abandonedRounds_;  // cut short by the end of the program: its seed was never revealed
    return;
  }
  ++rounds_;
  const std::string fault = FaultOf(entry);
  if (fault.empty()) {
    return;
  }
  ++failedRounds_;
  const std::string name = round->is_number_integer()
                               ? fmt::format("round {}", round->get<long long>())
                               : fmt::format("line {}", lines_);
  failures_.push_back(fmt::format("{}: {}", name, fault));
}

std::string HistoryVerifier::Summary() const {
  std::string summary = fmt::format("checked {} rounds: {} sound, {} failed", rounds_,
                                    rounds_ - failedRounds_, failedRounds_);
  if (abandonedRounds_ > 0) {
    summary += fmt::format("; {} abandoned rounds not checked", abandonedRounds_);
  }
  if (unreadableLines_ > 0) {
    summary += fmt::format("; {} lines unreadable", unreadableLines_);
  }
  return summary;
}

}  // namespace fair
