#include "sim/HistoryChecker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sim::testing {
namespace {

using Json = nlohmann::json;

constexpr long long kCoinsMax = std::numeric_limits<std::int32_t>::max();
constexpr long long kLevelUpReward = 5000;  // granted at every 50th won hand
constexpr int kCopiesInShoe = 5;            // five decks

// ---------------------------------------------------------------------------------------
// Names of the record

enum class Status {
  None,
  Push,
  Won,
  BlackJack,
  Busted,
  Failed,
  PlayerCardDoubled,
  TwentyOne,
  FiveDragons,
  RewardGot,
  Wasted,
  Insured,
};

constexpr std::array<std::string_view, 12> kStatusNames = {
    "None",      "Push",        "Won",       "BlackJack", "Busted", "Failed", "PlayerCardDoubled",
    "TwentyOne", "FiveDragons", "RewardGot", "Wasted",    "Insured"};

std::string_view NameOf(Status status) { return kStatusNames[static_cast<size_t>(status)]; }

enum class Action { Hit, Stand, Double, Split, InsuranceYes, InsuranceNo };

constexpr std::array<std::string_view, 6> kActionNames = {"hit",   "stand",         "double",
                                                          "split", "insurance_yes", "insurance_no"};

std::string_view NameOf(Action action) { return kActionNames[static_cast<size_t>(action)]; }

template <typename Enum, size_t N>
std::optional<Enum> Named(const std::array<std::string_view, N>& names, std::string_view name) {
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) {
    return std::nullopt;
  }
  return static_cast<Enum>(found - names.begin());
}

struct Card {
  int suit = 0;  // 1 spades, 2 clubs, 3 diamonds, 4 hearts
  int rank = 0;  // 1 ace ... 13 king
};

int ValueOf(Card card) { return card.rank == 1 ? 11 : std::min(card.rank, 10); }

std::string NameOf(Card card) {
  static constexpr std::array<std::string_view, 14> kRanks = {"?", "A", "2", "3",  "4", "5", "6",
                                                              "7", "8", "9", "10", "J", "Q", "K"};
  static constexpr std::string_view kSuits = "?SCDH";
  return std::string(kRanks[static_cast<size_t>(card.rank)]) +
         kSuits[static_cast<size_t>(card.suit)];
}

std::string NameOf(const std::vector<Card>& cards) {
  std::string text;
  for (const Card& card : cards) {
    text += (text.empty() ? "" : " ") + NameOf(card);
  }
  return text;
}

std::string NameOf(const std::vector<Status>& statuses) {
  std::string text;
  for (Status status : statuses) {
    text += (text.empty() ? "" : ", ") + std::string(NameOf(status));
  }
  return "[" + text + "]";
}

std::string Quoted(const std::optional<std::string>& text) {
  return text ? "\"" + *text + "\"" : "null";
}

// ---------------------------------------------------------------------------------------
// The hand rules

// A hand as the hand rules keep it.
struct Score {
  int value = 0;
  int softAces = 0;  // aces still counted as 11
  int cards = 0;
  Status status = Status::None;
};

// Judges one more card: aces count 11 until the hand would pass 21; two-card 21 is a
// blackjack, three or four cards 21, five cards not over 21 a five-card hand; a 21 reached
// by counting an ace as 1 is TwentyOne whatever the number of cards.
void Judge(Score& hand, Card card) {
  const Status before = hand.status;
  ++hand.cards;
  if (card.rank == 1) {
    ++hand.softAces;
  }
  hand.value += ValueOf(card);
  if (hand.value == 21) {
    hand.status = hand.cards < 3    ? Status::BlackJack
                  : hand.cards <= 4 ? Status::TwentyOne
                                    : Status::FiveDragons;
    return;
  }
  if (hand.value > 21) {
    // No card takes a hand more than 20 past 21, so at most two aces turn to 1 for it.
    for (int softened = 0; softened < 2 && hand.value > 21 && hand.softAces > 0; ++softened) {
      hand.value -= 10;
      --hand.softAces;
    }
    if (hand.value > 21) {
      hand.status = Status::Busted;
      return;
    }
    if (hand.value == 21) {
      hand.status = Status::TwentyOne;
      return;
    }
  }
  hand.status = before != Status::None ? before
                : hand.cards >= 5      ? Status::FiveDragons
                                       : Status::None;
}

Score ScoreOf(const std::vector<Card>& cards) {
  Score score;
  for (const Card& card : cards) {
    Judge(score, card);
  }
  return score;
}

// The dealer takes another card at 16 or less until the hand holds five cards.
bool DealerDraws(const Score& dealer) { return dealer.value <= 16 && dealer.cards < 5; }

// ---------------------------------------------------------------------------------------
// Money

// The coins an amount lays out as chips: largest chips first, the part below 50 left out,
// each chip booked only while the balance still covers it.
long long LaidOut(long long amount, long long balance) {
  if (amount <= 0) {
    return 0;
  }
  long long placed = 0;
  for (long long chip : {1000000LL, 100000LL, 10000LL, 1000LL, 100LL}) {
    const long long booked = std::min(amount / chip, std::max(0LL, balance) / chip);
    amount %= chip;
    placed += booked * chip;
    balance -= booked * chip;
  }
  if (amount >= 50 && balance >= 50) {
    placed += 50;
  }
  return placed;
}

// The table computes it in single precision: the bet as a float, rounded down, times 1.5,
// rounded down.
long long BlackjackWinnings(long long bet) {
  const float whole = std::floor(static_cast<float>(bet));
  return static_cast<long long>(std::floor(whole * 1.5F));
}

// (4 x B) / 3 in 32-bit integers, wrapping as the table's arithmetic would.
long long WonAfterInsurance(long long bet) {
  const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(bet) * 4U);
  return product / 3;
}

// An open hand against a dealer without blackjack: a five-card dealer beats it; otherwise the
// higher total wins, equal totals push and a busted dealer loses.
Status Compared(int value, const Score& dealer) {
  if (dealer.status == Status::FiveDragons) {
    return Status::Failed;
  }
  if (value > dealer.value || dealer.status == Status::Busted) {
    return Status::Won;
  }
  return value == dealer.value ? Status::Push : Status::Failed;
}

struct Payout {
  long long coins = 0;
  std::optional<std::string> text;  // none: the hand's text stays as it was
};

Payout PayoutFor(Status status, long long bet, bool insuranceTaken) {
  const auto plus = [](long long coins) { return "+" + std::to_string(coins); };
  switch (status) {
    case Status::Push:
      return {bet, std::nullopt};
    case Status::Won: {
      const long long coins = insuranceTaken ? WonAfterInsurance(bet) : 2 * bet;
      return {coins, plus(coins)};
    }
    case Status::BlackJack:
      return {bet + BlackjackWinnings(bet), plus(BlackjackWinnings(bet))};
    case Status::Busted:
    case Status::Failed:
      return {0, "-" + std::to_string(bet)};
    case Status::TwentyOne:
      return {0, "+0"};
    case Status::FiveDragons:
      return {3 * bet, plus(3 * bet)};
    case Status::Insured:
      if (!insuranceTaken) {
        return {0, std::nullopt};
      }
      return {2 * (bet / 3), plus(2 * (bet / 3))};
    default:
      return {0, std::nullopt};
  }
}

// ---------------------------------------------------------------------------------------
// The record

struct SettlementRecord {
  Status status = Status::None;
  long long payout = 0;
  std::optional<std::string> text;
};

struct HandRecord {
  std::vector<Card> cards;
  std::vector<Action> actions;
  long long bet = 0;
  std::vector<SettlementRecord> settlements;
};

struct RoundRecord {
  long long number = 0;
  long long tableMin = 0;
  long long tableMax = 0;
  long long before = 0;
  long long after = 0;
  std::vector<Card> dealerCards;
  Status dealerStatus = Status::None;
  long long insurance = 0;
  std::vector<HandRecord> hands;
  long long gamesPlayed = 0;
  long long gamesWon = 0;
  std::optional<long long> grants;  // free coins paid while the round was open
  long long giftsPaid = 0;          // coins the local player paid for gifts during the round
  // A shared table's entry: the host's round number and every seat of the round, each seen
  // through `hands` and `insurance` by the checks of one seat.
  struct Seat {
    long long seat = 0;
    bool local = false;
    long long insurance = 0;
    std::vector<HandRecord> hands;
  };
  std::optional<long long> tableRound;
  std::vector<Seat> seats;

  bool Shared() const { return tableRound.has_value(); }
  // The round as one seat played it.
  RoundRecord SeenBy(const Seat& seat) const {
    RoundRecord view = *this;
    view.insurance = seat.insurance;
    view.hands = seat.hands;
    return view;
  }

  bool Took(Action action) const {
    if (hands.empty()) {
      return false;
    }
    const auto& first = hands[0].actions;
    return std::find(first.begin(), first.end(), action) != first.end();
  }
};

// Reads the members of one entry; every missing or malformed member becomes a fault.
class EntryReader {
 public:
  explicit EntryReader(std::vector<std::string>& faults) : faults_(faults) {}

  bool Clean() const { return faultCount_ == 0; }
  // An abandoned round's hands stop wherever the game ended, with no card at all if need be.
  void AcceptCutShortHands() { fewestCards_ = 0; }

  const Json* Member(const Json& object, std::string_view key, std::string_view where,
                     bool (Json::*isKind)() const noexcept, std::string_view kind) {
    const auto found = object.find(key);
    if (found == object.end() || !((*found).*isKind)()) {
      Fault(std::string(where) + std::string(key) + " missing or not " + std::string(kind));
      return nullptr;
    }
    return &*found;
  }

  long long Integer(const Json& object, std::string_view key, std::string_view where, long long low,
                    long long high) {
    const Json* member = Member(object, key, where, &Json::is_number_integer, "an integer");
    if (member == nullptr) {
      return low;
    }
    const bool tooLarge = member->is_number_unsigned() &&
                          member->get<unsigned long long>() > static_cast<unsigned long long>(high);
    const long long value = tooLarge ? high : member->get<long long>();
    if (tooLarge || value < low || value > high) {
      Fault(std::string(where) + std::string(key) + " " + member->dump() + " outside " +
            std::to_string(low) + ".." + std::to_string(high));
    }
    return value;
  }

  std::vector<Card> Cards(const Json& object, std::string_view where) {
    std::vector<Card> cards;
    const Json* list = Member(object, "cards", where, &Json::is_array, "a list");
    if (list == nullptr) {
      return cards;
    }
    for (const Json& entry : *list) {
      if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer() ||
          !entry[1].is_number_integer()) {
        Fault(std::string(where) + "card " + entry.dump() + " is not [suit, rank]");
        continue;
      }
      const auto suit = entry[0].get<long long>();
      const auto rank = entry[1].get<long long>();
      if (suit < 1 || suit > 4 || rank < 1 || rank > 13) {
        Fault(std::string(where) + "card " + entry.dump() + " outside suits 1..4, ranks 1..13");
        continue;
      }
      cards.push_back({static_cast<int>(suit), static_cast<int>(rank)});
    }
    if (cards.size() < fewestCards_) {
      Fault(std::string(where) + "fewer than two cards");
    }
    return cards;
  }

  Status StatusOf(const Json& object, std::string_view where) {
    const Json* name = Member(object, "status", where, &Json::is_string, "a name");
    if (name == nullptr) {
      return Status::None;
    }
    const auto status = Named<Status>(kStatusNames, name->get<std::string>());
    if (!status) {
      Fault(std::string(where) + "unknown status " + name->dump());
    }
    return status.value_or(Status::None);
  }

  HandRecord Hand(const Json& object, std::string_view where) {
    HandRecord hand;
    hand.cards = Cards(object, where);
    if (const Json* actions = Member(object, "actions", where, &Json::is_array, "a list")) {
      for (const Json& name : *actions) {
        const auto action =
            name.is_string() ? Named<Action>(kActionNames, name.get<std::string>()) : std::nullopt;
        if (action) {
          hand.actions.push_back(*action);
        } else {
          Fault(std::string(where) + "unknown action " + name.dump());
        }
      }
    }
    hand.bet = Integer(object, "bet", where, 0, kCoinsMax);
    const Json* settlements = Member(object, "settlements", where, &Json::is_array, "a list");
    if (settlements == nullptr) {
      return hand;
    }
    for (const Json& entry : *settlements) {
      if (!entry.is_object()) {
        Fault(std::string(where) + "settlement " + entry.dump() + " is not an object");
        continue;
      }
      SettlementRecord settlement;
      settlement.status = StatusOf(entry, where);
      settlement.payout = Integer(entry, "payout", where, 0, kCoinsMax);
      const auto text = entry.find("text");
      if (text == entry.end() || !(text->is_string() || text->is_null())) {
        Fault(std::string(where) + "text missing or neither text nor null");
      } else if (text->is_string()) {
        settlement.text = text->get<std::string>();
      }
      hand.settlements.push_back(std::move(settlement));
    }
    return hand;
  }

  std::optional<RoundRecord> Round(const Json& entry, const std::string& where) {
    RoundRecord round;
    round.number = Integer(entry, "round", where, 0, std::numeric_limits<long long>::max());
    if (entry.contains("table_round")) {
      round.tableRound =
          Integer(entry, "table_round", where, 1, std::numeric_limits<long long>::max());
    }
    if (const Json* table = Member(entry, "table", where, &Json::is_object, "an object")) {
      round.tableMin = Integer(*table, "min", where + "table ", 1, kCoinsMax);
      round.tableMax = Integer(*table, "max", where + "table ", round.tableMin, kCoinsMax);
    }
    round.before = Integer(entry, "balance_before", where, 0, kCoinsMax);
    round.after = Integer(entry, "balance_after", where, 0, kCoinsMax);
    if (entry.contains("grants")) {
      round.grants = Integer(entry, "grants", where, 1, kCoinsMax);
    }
    if (entry.contains("gifts_paid")) {
      round.giftsPaid = Integer(entry, "gifts_paid", where, 1, kCoinsMax);
    }
    if (const Json* dealer = Member(entry, "dealer", where, &Json::is_object, "an object")) {
      round.dealerCards = Cards(*dealer, where + "dealer ");
      round.dealerStatus = StatusOf(*dealer, where + "dealer ");
    }
    if (round.Shared()) {
      ReadSeats(entry, where, round);
    } else {
      ReadPlayer(entry, where, round);
    }
    if (const Json* stats = Member(entry, "stats", where, &Json::is_object, "an object")) {
      round.gamesPlayed = Integer(*stats, "TotalGameCount", where, 0, kCoinsMax);
      round.gamesWon = Integer(*stats, "wonCount", where, 0, kCoinsMax);
    }
    if (!Clean()) {
      return std::nullopt;
    }
    return round;
  }

 private:
  // A shared table lists every seat that bet, in seat order, at most one of them local; the
  // local seat's hands are also the round's own.
  void ReadSeats(const Json& entry, const std::string& where, RoundRecord& round) {
    const Json* players = Member(entry, "players", where, &Json::is_array, "a list");
    if (players == nullptr) {
      return;
    }
    if (players->empty() || players->size() > 5) {
      Fault(where + "a shared table lists 1 to 5 seats, not " + std::to_string(players->size()));
      return;
    }
    for (const Json& player : *players) {
      if (!player.is_object()) {
        Fault(where + "a seat is not an object");
        continue;
      }
      RoundRecord::Seat seat;
      seat.seat = Integer(player, "seat", where, 0, 4);
      const std::string seatWhere = where + "seat " + std::to_string(seat.seat) + " ";
      if (!round.seats.empty() && seat.seat <= round.seats.back().seat) {
        Fault(seatWhere + "is not after seat " + std::to_string(round.seats.back().seat));
      }
      const Json* local = Member(player, "local", where, &Json::is_boolean, "true or false");
      seat.local = local != nullptr && local->get<bool>();
      seat.insurance = Integer(player, "insurance", seatWhere, 0, kCoinsMax);
      ReadHands(player, seatWhere, seat.hands);
      if (seat.local) {
        if (!round.hands.empty()) {
          Fault(where + "two local seats");
        }
        round.hands = seat.hands;
        round.insurance = seat.insurance;
      }
      round.seats.push_back(std::move(seat));
    }
  }

  void ReadHands(const Json& player, const std::string& where, std::vector<HandRecord>& out) {
    const Json* hands = Member(player, "hands", where, &Json::is_array, "a list");
    if (hands == nullptr) {
      return;
    }
    if (hands->empty() || hands->size() > 2) {
      Fault(where + "a player holds one or two hands, not " + std::to_string(hands->size()));
      return;
    }
    for (size_t index = 0; index < hands->size(); ++index) {
      const std::string handWhere = where + "hand " + std::to_string(index) + ": ";
      if (!(*hands)[index].is_object()) {
        Fault(handWhere + "not an object");
      } else {
        out.push_back(Hand((*hands)[index], handWhere));
      }
    }
  }

  // The single-player table seats one local player, in seat 2, with one or two hands.
  void ReadPlayer(const Json& entry, const std::string& where, RoundRecord& round) {
    const Json* players = Member(entry, "players", where, &Json::is_array, "a list");
    if (players == nullptr) {
      return;
    }
    if (players->size() != 1 || !(*players)[0].is_object()) {
      Fault(where + "the single-player table has exactly one player");
      return;
    }
    const Json& player = (*players)[0];
    Integer(player, "seat", where, 2, 2);
    const Json* local = Member(player, "local", where, &Json::is_boolean, "true or false");
    if (local != nullptr && !local->get<bool>()) {
      Fault(where + "the player is not local");
    }
    round.insurance = Integer(player, "insurance", where, 0, kCoinsMax);
    ReadHands(player, where, round.hands);
  }

  void Fault(std::string text) {
    faults_.push_back(std::move(text));
    ++faultCount_;
  }

  std::vector<std::string>& faults_;
  int faultCount_ = 0;
  std::size_t fewestCards_ = 2;
};

// ---------------------------------------------------------------------------------------
// The player's turn

// One booking of the round, in the order the table makes it.
struct MoneyStep {
  enum class Kind { Insurance, Split, Double, PaidInPlay } kind = Kind::Insurance;
  int hand = 0;
  Status status = Status::None;  // PaidInPlay: the status settled
};

// Counts of hands ended by a bust, a blackjack or five cards within one round; a finished
// hand that finds one above its threshold clears them, which is also what tells the dealer
// that no hand is left for it to play against. This table clears them with every round.
using EndCounts = std::array<int, 3>;

// Replays the player's turn as the table plays it, from the recorded cards and actions: which
// card each hand receives, what each action may do, when a hand is settled during play and
// when the turn ends.
class TurnReplay {
 public:
  TurnReplay(const RoundRecord& round, EndCounts counts)
      : round_(round), counts_(counts), shared_(round.Shared()) {}

  // False when the record cannot be the table's play; Faults() says why.
  bool Run() {
    const bool splitRecorded = round_.Took(Action::Split);
    if (splitRecorded != (round_.hands.size() == 2)) {
      return Fault(0, splitRecorded ? "a split but one hand" : "two hands without a split");
    }
    // The opening deal: the player's two cards (the dealer's come in between).
    if (!TakeNext(0) || !TakeNext(splitRecorded ? 1 : 0)) {
      return false;
    }
    if (!AnswerInsurance()) {
      return false;
    }
    while (!turnOver_) {
      const auto action = NextAction(current_);
      if (!action && shared_ && hands_ == 2 && current_ == 0) {
        current_ = 1;  // the first split hand's own time ran out: play moved on
        continue;
      }
      if (!action && shared_) {
        break;  // the host's turn timer ran out
      }
      if (!action) {
        return Fault(current_, "the turn stops with the hand still open");
      }
      if (!Apply(*action)) {
        return false;
      }
    }
    return AllUsed();
  }

  const std::vector<std::string>& Faults() const { return faults_; }
  const EndCounts& Counts() const { return counts_; }
  bool DealerSkips() const { return allHandsDone_; }
  bool TookInsurance() const { return tookInsurance_; }
  const std::vector<MoneyStep>& Money() const { return money_; }
  const Score& HandScore(int hand) const { return score_[static_cast<size_t>(hand)]; }
  const std::vector<Status>& SettledInPlay(int hand) const {
    return inPlay_[static_cast<size_t>(hand)];
  }
  // Still open for the final comparison: not paid or lost during play.
  bool Open(int hand) const { return !closed_[static_cast<size_t>(hand)]; }
  bool Doubled(int hand) const {
    return std::any_of(money_.begin(), money_.end(), [hand](const MoneyStep& step) {
      return step.kind == MoneyStep::Kind::Double && step.hand == hand;
    });
  }

 private:
  bool Fault(int hand, const std::string& text) {
    faults_.push_back("hand " + std::to_string(hand) + ": " + text);
    return false;
  }

  std::optional<Action> NextAction(int hand) {
    const auto& actions = round_.hands[static_cast<size_t>(hand)].actions;
    auto& next = nextAction_[static_cast<size_t>(hand)];
    if (next >= actions.size()) {
      return std::nullopt;
    }
    return actions[next++];
  }

  // The next recorded card of `source` goes to the current hand.
  bool TakeNext(int source) {
    const auto& cards = round_.hands[static_cast<size_t>(source)].cards;
    auto& next = nextCard_[static_cast<size_t>(source)];
    if (next >= cards.size()) {
      return Fault(source, "the play deals a card the record lacks");
    }
    Take(cards[next++]);
    return true;
  }

  void Take(Card card) {
    const auto hand = static_cast<size_t>(current_);
    held_[hand].push_back(card);
    Judge(score_[hand], card);
    switch (score_[hand].status) {
      case Status::Busted:
        ++counts_[0];
        nextTurn_ = true;
        break;
      case Status::BlackJack:
        ++counts_[1];
        nextTurn_ = true;
        break;
      case Status::FiveDragons:
        ++counts_[2];
        nextTurn_ = true;
        break;
      case Status::TwentyOne:
        nextTurn_ = true;
        break;
      default:
        break;
    }
    if (!nextTurn_) {
      return;
    }
    const int threshold = hands_ == 2 ? 1 : 0;
    if (*std::max_element(counts_.begin(), counts_.end()) > threshold) {
      counts_ = {};
      allHandsDone_ = true;
    }
    SettleInPlay(current_);
    if (hands_ == 1) {
      turnOver_ = true;
    } else if (current_ == 1) {
      MakeAllFalse();
    } else {
      current_ = 1;
    }
  }

  void SettleInPlay(int hand) {
    const auto index = static_cast<size_t>(hand);
    const Status status = score_[index].status;
    if (closed_[index] || status == Status::None) {
      return;
    }
    inPlay_[index].push_back(status);
    money_.push_back({MoneyStep::Kind::PaidInPlay, hand, status});
    // Paid and lost hands are marked so that the final result books nothing more; a
    // TwentyOne stands and is compared at the end.
    closed_[index] = status != Status::TwentyOne;
  }

  // Asked when the dealer shows an ace, unless the player's blackjack has ended the turn.
  bool AnswerInsurance() {
    const bool offered = round_.dealerCards[0].rank == 1 && score_[0].status != Status::BlackJack;
    if (!offered) {
      // A shared table refuses the offer for a hand that holds blackjack, and notes it.
      const auto& first = round_.hands[0].actions;
      if (shared_ && round_.dealerCards[0].rank == 1 && nextAction_[0] < first.size() &&
          first[nextAction_[0]] == Action::InsuranceNo) {
        NextAction(0);
      }
      return true;
    }
    const auto& first = round_.hands[0].actions;
    const bool answered =
        nextAction_[0] < first.size() && (first[nextAction_[0]] == Action::InsuranceYes ||
                                          first[nextAction_[0]] == Action::InsuranceNo);
    // At a shared table an offer nobody answered, or another seat's refusal, leaves no mark.
    const auto answer = answered || !shared_ ? NextAction(0) : std::optional(Action::InsuranceNo);
    if (answer != Action::InsuranceYes && answer != Action::InsuranceNo) {
      return Fault(0, "the dealer shows an ace but the insurance answer is missing");
    }
    tookInsurance_ = answer == Action::InsuranceYes;
    if (tookInsurance_) {
      money_.push_back({MoneyStep::Kind::Insurance});
    }
    // With the dealer's blackjack under the ace the answer ends the turn.
    if (ValueOf(round_.dealerCards[1]) == 10) {
      turnOver_ = true;
    }
    return true;
  }

  bool Apply(Action action) {
    switch (action) {
      case Action::Hit:
        return Hit();
      case Action::Stand:
        Stand();
        return true;
      case Action::Double:
        return Double();
      case Action::Split:
        return Split();
      default:
        return Fault(current_, "an insurance answer with no question open");
    }
  }

  bool Hit() {
    splitOffered_ = false;
    if (!TakeNext(current_)) {
      return false;
    }
    // A hit hides 2X unless its card finished hand 0 and moved play on to hand 1.
    if (hands_ == 1 || current_ == 0) {
      doubleHidden_ = true;
    }
    if (hands_ == 2 && current_ == 1 && nextTurn_) {
      // The card finished a hand: play moves on to hand 1 if it is still to be played.
      if (score_[1].status != Status::BlackJack && hitters_) {
        doublers_ = false;
      } else {
        turnOver_ = true;
      }
      hitters_ = false;
    }
    nextTurn_ = false;
    return true;
  }

  void Stand() {
    splitOffered_ = false;
    // A shared table's plain stand ends the seat's turn; after a split, "Stand1" ends hand 0
    // alone, and then hand 1 has moves of its own recorded.
    const bool sharedFirstHandDone =
        shared_ && hands_ == 2 && current_ == 0 && nextAction_[1] < round_.hands[1].actions.size();
    if (hands_ == 1 || (shared_ && !sharedFirstHandDone)) {
      turnOver_ = true;
    } else if (sharedFirstHandDone) {
      current_ = 1;
    } else {
      if (score_[1].status == Status::BlackJack) {
        standers_ = false;
      }
      if (current_ == 0 && standers_) {
        current_ = 1;
      } else {
        turnOver_ = true;
      }
      MakeAllFalse();
    }
    hitters_ = true;
    nextTurn_ = false;
  }

  // 2X comes with the first two cards and stays until a hit leaves hand 0 open, or a hit on
  // the only hand. (A hit on hand 1 may show or hide it again by the balance at that moment,
  // which the record does not hold; the stakes are checked against the balance instead.)
  bool Double() {
    // A shared table offers 2X for the hand in play while it holds two cards.
    if (shared_ && held_[static_cast<size_t>(current_)].size() != 2) {
      return Fault(current_, "double on a hand of " +
                                 std::to_string(held_[static_cast<size_t>(current_)].size()) +
                                 " cards");
    }
    if (doubleHidden_ && !shared_) {
      return Fault(current_, "double after a hit hid 2X");
    }
    splitOffered_ = false;
    money_.push_back({MoneyStep::Kind::Double, current_});
    nextTurn_ = true;  // the card always finishes the hand
    if (!TakeNext(current_)) {
      return false;
    }
    if (hands_ == 2 && current_ == 1 && !doublers_) {
      turnOver_ = true;
    }
    doublers_ = false;
    hitters_ = true;
    nextTurn_ = false;
    return true;
  }

  bool Split() {
    if (hands_ == 2) {
      return Fault(0, "a second split");
    }
    if (current_ != 0 || !splitOffered_ || held_[0].size() != 2) {
      return Fault(0, "split after the first move");
    }
    if (ValueOf(held_[0][0]) != ValueOf(held_[0][1])) {
      return Fault(0, "split of " + NameOf(held_[0]) + ", cards of different value");
    }
    splitOffered_ = false;
    doublers_ = standers_ = hitters_ = true;
    hands_ = 2;
    held_[1] = {held_[0][1]};
    held_[0].pop_back();
    score_ = {ScoreOf(held_[0]), ScoreOf(held_[1])};
    money_.push_back({MoneyStep::Kind::Split});
    // The new hand gets its card first, then hand 0.
    current_ = 1;
    if (!TakeNext(1)) {
      return false;
    }
    current_ = 0;
    if (!TakeNext(0)) {
      return false;
    }
    current_ = 0;
    const bool blackjack0 = score_[0].status == Status::BlackJack;
    const bool blackjack1 = score_[1].status == Status::BlackJack;
    if (blackjack0 && blackjack1) {
      turnOver_ = true;
    } else if (blackjack0 || blackjack1) {
      current_ = blackjack0 ? 1 : 0;
      MakeAllFalse();
    }
    nextTurn_ = false;
    return true;
  }

  void MakeAllFalse() { doublers_ = standers_ = hitters_ = false; }

  bool AllUsed() {
    for (int hand = 0; hand < static_cast<int>(round_.hands.size()); ++hand) {
      const auto index = static_cast<size_t>(hand);
      const auto& record = round_.hands[index];
      if (nextCard_[index] < record.cards.size()) {
        Fault(hand, std::to_string(record.cards.size()) + " cards recorded, the play deals " +
                        std::to_string(nextCard_[index]));
      }
      if (nextAction_[index] < record.actions.size()) {
        Fault(hand, "\"" + std::string(NameOf(record.actions[nextAction_[index]])) +
                        "\" after the hand's turn ended");
      }
    }
    return faults_.empty();
  }

  const RoundRecord& round_;
  EndCounts counts_;
  std::array<std::vector<Card>, 2> held_;
  std::array<Score, 2> score_{};
  std::array<bool, 2> closed_{};
  std::array<std::vector<Status>, 2> inPlay_;
  std::array<size_t, 2> nextCard_{};
  std::array<size_t, 2> nextAction_{};
  std::vector<MoneyStep> money_;
  std::vector<std::string> faults_;
  int hands_ = 1;
  int current_ = 0;
  bool nextTurn_ = false;  // the hand being played is finished
  bool turnOver_ = false;
  bool allHandsDone_ = false;
  bool tookInsurance_ = false;
  bool splitOffered_ = true;
  bool doubleHidden_ = false;
  // After a split: whether finishing hand 0 by a double, a stand or a hit moves play to hand 1.
  bool doublers_ = false;
  bool standers_ = false;
  bool hitters_ = false;
  bool shared_ = false;
};

// ---------------------------------------------------------------------------------------
// Stakes

struct Stakes {
  long long insurance = 0;
  std::array<long long, 2> bets{};
  long long turnBalance = 0;  // the balance when the controls were offered
  long long turnBet = 0;      // hand 0's bet then
};

constexpr long long kGiftPrice = 10;  // coins a gift costs its sender

// Books the stakes of the round from a main bet, in the table's order, against the balance
// at each moment (payouts made during play included). `giftsBefore` holds, for each money
// step, the coins of the gifts paid before it (none when it is shorter): gifts lower the
// balance that caps a stake.
Stakes LayStakes(const RoundRecord& round, const TurnReplay& turn, long long mainBet,
                 const std::vector<long long>& giftsBefore = {}) {
  Stakes stakes;
  long long balance = round.before - mainBet;
  if (balance < 0 && round.grants) {
    balance += *round.grants;  // a round a gift opened: its grants came before the bet
  }
  stakes.bets[0] = mainBet;
  stakes.turnBalance = balance;
  stakes.turnBet = mainBet;
  for (std::size_t index = 0; index < turn.Money().size(); ++index) {
    const MoneyStep& step = turn.Money()[index];
    auto& bet = stakes.bets[static_cast<size_t>(step.hand)];
    const long long gifts = index < giftsBefore.size() ? giftsBefore[index] : 0;
    const long long available = balance - gifts;
    switch (step.kind) {
      case MoneyStep::Kind::Insurance:
        stakes.insurance = LaidOut(mainBet / 2, available);
        balance -= stakes.insurance;
        stakes.bets[0] += stakes.insurance;
        stakes.turnBalance = balance;
        stakes.turnBet = stakes.bets[0];
        break;
      case MoneyStep::Kind::Split:
        stakes.bets[1] = LaidOut(stakes.bets[0], available);
        balance -= stakes.bets[1];
        break;
      case MoneyStep::Kind::Double: {
        const long long doubled = LaidOut(bet, available);
        balance -= doubled;
        bet += doubled;
        break;
      }
      case MoneyStep::Kind::PaidInPlay:
        balance += PayoutFor(step.status, round.hands[static_cast<size_t>(step.hand)].bet,
                             turn.TookInsurance())
                       .coins;
        break;
    }
  }
  return stakes;
}

// A round's entry lists the gifts it paid but not when: every way they may fall between the
// money steps (the coins paid before each step, never fewer than before the step before),
// none during play first.
std::vector<std::vector<long long>> GiftOrders(long long giftsPaid, std::size_t steps) {
  std::vector<std::vector<long long>> orders;
  std::vector<long long> order(steps, 0);
  const auto fill = [&](const auto& self, std::size_t index, long long least) -> void {
    if (index == steps) {
      orders.push_back(order);
      return;
    }
    for (long long coins = least; coins <= giftsPaid; coins += kGiftPrice) {
      order[index] = coins;
      self(self, index + 1, coins);
    }
  };
  fill(fill, 0, 0);
  return orders;
}

bool MatchesRecord(const Stakes& stakes, const RoundRecord& round, bool withHand0) {
  return stakes.insurance == round.insurance &&
         (round.hands.size() == 1 || stakes.bets[1] == round.hands[1].bet) &&
         (!withHand0 || stakes.bets[0] == round.hands[0].bet);
}

// The stakes of a main bet under the first order of the round's gifts that gives the recorded
// ones (hand 0's bet too when `withHand0`); when none does, those of no gift during play.
Stakes RecordedStakes(const RoundRecord& round, const TurnReplay& turn, long long mainBet,
                      bool withHand0) {
  const Stakes plain = LayStakes(round, turn, mainBet);
  if (MatchesRecord(plain, round, withHand0) || round.giftsPaid == 0) {
    return plain;
  }
  for (const auto& order : GiftOrders(round.giftsPaid, turn.Money().size())) {
    const Stakes stakes = LayStakes(round, turn, mainBet, order);
    if (MatchesRecord(stakes, round, withHand0)) {
      return stakes;
    }
  }
  return plain;
}

// What the table's limits and controls say against a main bet. A rebet lays the last bet out
// again without testing the limits, so a main bet below the minimum is allowed when it is that
// minimum rounded down to 50 or more; split and 2X come only with a balance covering the bet.
std::vector<std::string> MainBetFaults(const RoundRecord& round, const TurnReplay& turn,
                                       long long mainBet) {
  std::vector<std::string> faults;
  const std::string mainText = "main bet " + std::to_string(mainBet);
  if (mainBet <= 0 || mainBet % 10 != 0) {
    faults.push_back(mainText + " is not a sum of chips");
  }
  if (mainBet > round.tableMax) {
    faults.push_back(mainText + " above the table maximum " + std::to_string(round.tableMax));
  }
  if (mainBet < round.tableMin && (mainBet % 50 != 0 || mainBet < round.tableMin / 50 * 50)) {
    faults.push_back(mainText + " below the table minimum " + std::to_string(round.tableMin));
  }
  if (mainBet > round.before + round.grants.value_or(0)) {
    faults.push_back(mainText + " above balance_before" + (round.grants ? " and the grants" : ""));
  }
  const Stakes stakes = LayStakes(round, turn, mainBet);
  const bool splitOrDouble = round.hands.size() == 2 || turn.Doubled(0) || turn.Doubled(1);
  if (splitOrDouble && stakes.turnBalance < stakes.turnBet) {
    faults.push_back("split or double offered with a balance of " +
                     std::to_string(stakes.turnBalance) + " below the bet " +
                     std::to_string(stakes.turnBet));
  }
  return faults;
}

// The main bet is not recorded: hand 0's bet holds it with the insurance and a double. Without
// a double it is the bet less the insurance. With one, it is a main bet whose stakes, booked by
// the chips rule, give every recorded bet; a double cut short by the balance can make several
// main bets do that, and one the table allows is preferred.
std::optional<long long> SolveMainBet(const RoundRecord& round, const TurnReplay& turn) {
  const long long bet = round.hands[0].bet;
  if (!turn.Doubled(0)) {
    return bet - round.insurance;
  }
  std::optional<long long> firstFit;
  const auto allowedFit = [&](long long mainBet) {
    const bool fits =
        mainBet > 0 && MatchesRecord(RecordedStakes(round, turn, mainBet, true), round, true);
    if (!fits) {
      return false;
    }
    firstFit = firstFit.value_or(mainBet);
    return MainBetFaults(round, turn, mainBet).empty();
  };
  // A covered double adds x rounded down to 50 to hand 0's bet x: first the few x with
  // x + that = the recorded bet, then every main bet from half the recorded bet up.
  for (long long before = (bet + 1) / 2; before <= (bet + 49) / 2; ++before) {
    if (allowedFit(before - round.insurance)) {
      return before - round.insurance;
    }
  }
  const long long lowest = std::max(10LL, (bet / 2 - round.insurance) / 10 * 10);
  for (long long mainBet = lowest; mainBet <= bet - round.insurance; mainBet += 10) {
    if (allowedFit(mainBet)) {
      return mainBet;
    }
  }
  return firstFit;
}

// ---------------------------------------------------------------------------------------
// The round

// What the table carries from one line to the next.
struct Carry {
  std::optional<long long> balance;
  std::optional<long long> round;
  std::optional<long long> gamesPlayed;
  std::optional<long long> gamesWon;
  std::array<std::optional<std::string>, 2> texts;  // each hand's last result text
  std::map<long long, std::array<std::optional<std::string>, 2>> seatTexts;  // shared table

  // How a line of round `number` starting from `before` fails to follow the last one: it must
  // come after that round and start from the balance that round ended on.
  std::vector<std::string> BreaksIn(long long number, long long before) const {
    std::vector<std::string> faults;
    if (round && number <= *round) {
      faults.push_back("round number does not follow round " + std::to_string(*round));
    }
    if (balance && before != *balance) {
      faults.push_back("balance_before " + std::to_string(before) +
                       " does not follow the previous balance_after " + std::to_string(*balance));
    }
    return faults;
  }
};

class RoundCheck {
 public:
  RoundCheck(const RoundRecord& round, Carry& carry, std::vector<std::string>& violations,
             std::string where = {})
      : round_(round),
        carry_(carry),
        violations_(violations),
        where_(where.empty() ? "round " + std::to_string(round.number) : std::move(where)) {}

  void Run() {
    CheckContinuity();
    CheckShoe();
    if (round_.Shared()) {
      RunShared();
      return;
    }
    CheckPayouts();
    CheckBalance();
    CheckStats();
    // The round reset clears the hand-ending counts and the insurance mark.
    TurnReplay turn(round_, EndCounts{});
    const bool played = turn.Run();
    for (const std::string& fault : turn.Faults()) {
      Report(fault);
    }
    if (!played) {
      return;
    }
    CheckDealer(turn.DealerSkips());
    CheckStatuses(turn);
    CheckStakes(turn);
  }

 private:
  // Every seat by the rules, as this phone showed it; the money of the local seat only.
  void RunShared() {
    CheckBalance();
    CheckStats();
    bool dealerSkips = true;
    for (const RoundRecord::Seat& seat : round_.seats) {
      const RoundRecord view = round_.SeenBy(seat);
      Carry seatCarry;
      seatCarry.texts = carry_.seatTexts[seat.seat];
      RoundCheck check(view, seatCarry, violations_, where_ + " seat " + std::to_string(seat.seat));
      check.CheckPayouts(seat.local);
      TurnReplay turn(view, EndCounts{});
      const bool played = turn.Run();
      for (const std::string& fault : turn.Faults()) {
        check.Report(fault);
      }
      if (played) {
        check.CheckStatuses(turn);
        if (seat.local) {
          check.CheckStakes(turn);
        }
      }
      carry_.seatTexts[seat.seat] = seatCarry.texts;
      dealerSkips = dealerSkips && played && turn.DealerSkips();
    }
    const bool onlyBlackjack = round_.seats.size() == 1 && !round_.seats[0].hands.empty() &&
                               ScoreOf(round_.seats[0].hands[0].cards).status == Status::BlackJack;
    CheckDealer(dealerSkips || onlyBlackjack);
    const Score dealer = ScoreOf(round_.dealerCards);
    if (round_.dealerStatus != dealer.status) {
      Report("dealer status " + std::string(NameOf(round_.dealerStatus)) + "; the rules give " +
             std::string(NameOf(dealer.status)) + " (" + NameOf(round_.dealerCards) + ")");
    }
  }

  template <typename... Pieces>
  void Report(const Pieces&... pieces) {
    std::string text = where_ + ", ";
    (text += ... += pieces);
    violations_.push_back(std::move(text));
  }

  void CheckContinuity() {
    for (const std::string& fault : carry_.BreaksIn(round_.number, round_.before)) {
      Report(fault);
    }
    carry_.round = round_.number;
    carry_.balance = round_.after;
  }

  void CheckShoe() {
    std::map<std::pair<int, int>, int> copies;
    const auto count = [&](const std::vector<Card>& cards) {
      for (const Card& card : cards) {
        if (++copies[{card.suit, card.rank}] == kCopiesInShoe + 1) {
          Report(NameOf(card) + " dealt more often than the shoe's five decks hold it");
        }
      }
    };
    count(round_.dealerCards);
    if (round_.Shared()) {
      for (const RoundRecord::Seat& seat : round_.seats) {
        for (const HandRecord& hand : seat.hands) {
          count(hand.cards);
        }
      }
      return;
    }
    for (const HandRecord& hand : round_.hands) {
      count(hand.cards);
    }
  }

  // Each recorded settlement against the payout table, for the status it names. A text that
  // a settlement only carries over from the hand's last one is checked where the phone knew
  // that one: not for another seat, whose player this phone may have met only lately.
  void CheckPayouts(bool carriedTextsKnown = true) {
    const bool insuranceTaken = round_.Took(Action::InsuranceYes);
    for (size_t index = 0; index < round_.hands.size(); ++index) {
      const HandRecord& hand = round_.hands[index];
      const std::string handWhere = "hand " + std::to_string(index) + ": ";
      for (const SettlementRecord& settlement : hand.settlements) {
        const Payout expected = PayoutFor(settlement.status, hand.bet, insuranceTaken);
        const std::string what = std::string(NameOf(settlement.status)) + " with bet " +
                                 std::to_string(hand.bet) +
                                 (insuranceTaken ? " and insurance taken" : "");
        if (settlement.payout != expected.coins) {
          Report(handWhere, "payout " + std::to_string(settlement.payout) + " for " + what,
                 "; expected " + std::to_string(expected.coins));
        }
        auto& text = carry_.texts[index];
        const auto expectedText = expected.text ? expected.text : text;
        const bool knowable = expected.text || carriedTextsKnown;
        if (knowable && settlement.text != expectedText) {
          Report(handWhere, "text " + Quoted(settlement.text) + " after " + what,
                 "; expected " + Quoted(expectedText));
        }
        text = settlement.text;
      }
    }
  }

  long long HandsWon() const {
    return std::count_if(round_.hands.begin(), round_.hands.end(), [](const HandRecord& hand) {
      return std::any_of(hand.settlements.begin(), hand.settlements.end(), [](const auto& s) {
        return s.status == Status::Won || s.status == Status::BlackJack ||
               s.status == Status::FiveDragons;
      });
    });
  }

  // Stakes leave the balance when placed and payouts return stake and winnings, so the
  // round's balance moves by the payouts less the bets. A won hand that reaches a multiple of
  // 50 won hands may also bring the level-up reward; an entry that lists the free coins paid
  // during the round must be balanced by exactly those, and the gifts it lists leave it.
  void CheckBalance() {
    long long bets = 0;
    long long payouts = 0;
    for (const HandRecord& hand : round_.hands) {
      bets += hand.bet;
      for (const SettlementRecord& settlement : hand.settlements) {
        payouts += settlement.payout;
      }
    }
    const long long expected = round_.before - bets + payouts - round_.giftsPaid;
    const long long wonBefore = std::max(0LL, round_.gamesWon - HandsWon());
    const long long levelUps = round_.gamesWon / 50 - wonBefore / 50;
    const long long extra = round_.after - expected;
    const bool explained =
        round_.grants ? extra == *round_.grants : extra == 0 || extra == levelUps * kLevelUpReward;
    if (!explained) {
      Report("balance_after " + std::to_string(round_.after) + " does not balance: " +
             std::to_string(round_.before) + " - bets " + std::to_string(bets) + " + payouts " +
             std::to_string(payouts) + " = " + std::to_string(expected));
    }
  }

  // The stored counters grow by every hand played and every hand won or paid during play.
  void CheckStats() {
    const auto hands = static_cast<long long>(round_.hands.size());
    if (carry_.gamesPlayed && round_.gamesPlayed - *carry_.gamesPlayed != hands) {
      Report("TotalGameCount went from " + std::to_string(*carry_.gamesPlayed) + " to " +
             std::to_string(round_.gamesPlayed) + " over " + std::to_string(hands) + " hands");
    }
    if (carry_.gamesWon && round_.gamesWon - *carry_.gamesWon != HandsWon()) {
      Report("wonCount went from " + std::to_string(*carry_.gamesWon) + " to " +
             std::to_string(round_.gamesWon) + " with " + std::to_string(HandsWon()) +
             " hands won");
    }
    carry_.gamesPlayed = round_.gamesPlayed;
    carry_.gamesWon = round_.gamesWon;
  }

  void CheckDealer(bool dealerSkips) {
    const auto& cards = round_.dealerCards;
    if (dealerSkips) {
      if (cards.size() != 2) {
        Report("dealer drew after its two cards though no hand was left to play against (" +
               NameOf(cards) + ")");
      }
      return;
    }
    Score dealer;
    for (size_t index = 0; index < cards.size(); ++index) {
      Judge(dealer, cards[index]);
      if (index == 0) {
        continue;
      }
      const bool last = index + 1 == cards.size();
      if (!last && !DealerDraws(dealer)) {
        Report("dealer drew on " + std::to_string(dealer.value) +
               (dealer.cards >= 5 ? " with five cards" : "") + " (" + NameOf(cards) + ")");
        return;
      }
      if (last && DealerDraws(dealer)) {
        Report("dealer stood on " + std::to_string(dealer.value) + " (" + NameOf(cards) + ")");
      }
    }
  }

  struct Outcome {
    std::array<std::vector<Status>, 2> hands;
    Status dealer = Status::None;
  };

  // Every settlement the rules give: those made during play, then the final comparison of
  // each hand still open with the dealer's hand.
  Outcome Expected(const TurnReplay& turn, bool insuranceMark) const {
    Outcome outcome;
    const Score dealer = ScoreOf(round_.dealerCards);
    outcome.dealer = dealer.status;
    for (int hand = 0; hand < static_cast<int>(round_.hands.size()); ++hand) {
      auto& statuses = outcome.hands[static_cast<size_t>(hand)];
      statuses = turn.SettledInPlay(hand);
      if (!turn.Open(hand)) {
        continue;
      }
      if (dealer.status == Status::BlackJack) {
        statuses.push_back(insuranceMark ? Status::Insured : Status::Failed);
        insuranceMark = false;
      } else {
        statuses.push_back(Compared(turn.HandScore(hand).value, dealer));
        // Only the single-player table marks the dealer's hand with a push.
        if (statuses.back() == Status::Push && !round_.Shared()) {
          outcome.dealer = Status::Push;
        }
      }
    }
    return outcome;
  }

  static std::vector<Status> Recorded(const HandRecord& hand) {
    std::vector<Status> statuses;
    for (const SettlementRecord& settlement : hand.settlements) {
      // Settling a hand that is still open books nothing; the record may list it or not.
      if (settlement.status != Status::None) {
        statuses.push_back(settlement.status);
      }
    }
    return statuses;
  }

  bool Matches(const Outcome& outcome) const {
    for (size_t index = 0; index < round_.hands.size(); ++index) {
      if (Recorded(round_.hands[index]) != outcome.hands[index]) {
        return false;
      }
    }
    return true;
  }

  void CheckStatuses(const TurnReplay& turn) {
    const Outcome outcome = Expected(turn, turn.TookInsurance());
    const Score dealer = ScoreOf(round_.dealerCards);
    for (size_t index = 0; index < round_.hands.size(); ++index) {
      const auto& expected = outcome.hands[index];
      if (Recorded(round_.hands[index]) == expected) {
        continue;
      }
      const auto& hand = turn.HandScore(static_cast<int>(index));
      Report("hand " + std::to_string(index) + ": settled as " +
             NameOf(Recorded(round_.hands[index])) + "; the rules give " + NameOf(expected) +
             " (hand " + NameOf(round_.hands[index].cards) + " = " + std::to_string(hand.value) +
             ", dealer " + std::to_string(dealer.value) + ")");
    }
    if (!round_.Shared() && round_.dealerStatus != outcome.dealer) {
      Report("dealer status " + std::string(NameOf(round_.dealerStatus)) + "; the rules give " +
             std::string(NameOf(outcome.dealer)) + " (" + NameOf(round_.dealerCards) + " = " +
             std::to_string(dealer.value) + ")");
    }
  }

  // The main bet, the insurance, the split's bet and the doubles against the chips rule and
  // the table's limits.
  void CheckStakes(const TurnReplay& turn) {
    const auto mainBet = SolveMainBet(round_, turn);
    if (!mainBet) {
      Report("bets " + std::to_string(round_.hands[0].bet) +
             (round_.hands.size() == 2 ? " and " + std::to_string(round_.hands[1].bet) : "") +
             " with insurance " + std::to_string(round_.insurance) +
             " do not come from any main bet by the chips rule");
      return;
    }
    for (const std::string& fault : MainBetFaults(round_, turn, *mainBet)) {
      Report(fault);
    }
    const Stakes stakes = RecordedStakes(round_, turn, *mainBet, false);
    if (stakes.insurance != round_.insurance) {
      Report("insurance " + std::to_string(round_.insurance) + " for a main bet of " +
             std::to_string(*mainBet) + (turn.TookInsurance() ? "" : " without insurance taken") +
             "; expected " + std::to_string(stakes.insurance));
    }
    if (round_.hands.size() == 2 && stakes.bets[1] != round_.hands[1].bet) {
      Report("hand 1: bet " + std::to_string(round_.hands[1].bet) + " after splitting " +
             std::to_string(*mainBet + stakes.insurance) +
             (turn.Doubled(1) ? " and doubling" : "") + "; expected " +
             std::to_string(stakes.bets[1]));
    }
  }

  const RoundRecord& round_;
  Carry& carry_;
  std::vector<std::string>& violations_;
  std::string where_;
};

}  // namespace

// ---------------------------------------------------------------------------------------

class HistoryChecker::Follower {
 public:
  void Feed(std::string_view line) {
    ++lineNumber_;
    if (line.find_first_not_of(" \t\r\n") == std::string_view::npos) {
      return;
    }
    const std::string where = "line " + std::to_string(lineNumber_);
    const Json entry = Json::parse(line.begin(), line.end(), nullptr, false);
    if (entry.is_discarded() || !entry.is_object()) {
      violations_.push_back(where + ": not a JSON object");
      return;
    }
    if (entry.contains("grant")) {
      Grant(entry, where);
    } else if (entry.contains("settled_away")) {
      SettledAway(entry, where);
    } else if (entry.contains("abandoned")) {
      Abandoned(entry, where);
    } else {
      Round(entry, where);
    }
  }

  const std::vector<std::string>& Violations() const { return violations_; }

 private:
  // Free coins between rounds: the balance grows by the grant.
  void Grant(const Json& entry, const std::string& where) {
    EntryReader reader(violations_);
    const long long coins = reader.Integer(entry, "grant", where + ", grant: ", 0, kCoinsMax);
    const long long after =
        reader.Integer(entry, "balance_after", where + ", grant: ", 0, kCoinsMax);
    if (!reader.Clean()) {
      carry_.balance.reset();
      return;
    }
    if (carry_.balance && *carry_.balance + coins != after) {
      violations_.push_back(where + ", grant: balance_after " + std::to_string(after) + " is not " +
                            std::to_string(*carry_.balance) + " + " + std::to_string(coins));
    }
    carry_.balance = after;
  }

  // A round the seat was played out in while its phone was gone, settled when the phone came
  // back: the stake leaves the balance now, or left it when it was staked, and the payout,
  // which the host's table paid, comes in. The counters stand where they were.
  void SettledAway(const Json& entry, const std::string& where) {
    EntryReader reader(violations_);
    const std::string at = RoundWhere(entry, where) + " (settled away): ";
    const long long number = reader.Integer(entry, "round", at, 1, kCoinsMax);
    reader.Integer(entry, "table_round", at, 1, kCoinsMax);
    const Json& away = entry["settled_away"];
    const bool shaped = away.is_object();
    const long long bets = shaped ? reader.Integer(away, "bets", at, 1, kCoinsMax) : 0;
    const long long payout = shaped ? reader.Integer(away, "payout", at, 0, kCoinsMax) : 0;
    const long long stake = reader.Integer(entry, "stake", at, 0, kCoinsMax);
    const long long before = reader.Integer(entry, "balance_before", at, 0, kCoinsMax);
    const long long after = reader.Integer(entry, "balance_after", at, 0, kCoinsMax);
    if (!shaped) {
      violations_.push_back(at + "settled_away is not an object");
    }
    if (!shaped || !reader.Clean()) {
      ForgetCarry();
      return;
    }
    for (const std::string& fault : carry_.BreaksIn(number, before)) {
      violations_.push_back(at + fault);
    }
    if (stake != 0 && stake != bets) {
      violations_.push_back(at + "stake " + std::to_string(stake) + " is neither 0 nor the bets " +
                            std::to_string(bets));
    }
    if (after != before - stake + payout) {
      violations_.push_back(at + "balance_after " + std::to_string(after) + " is not " +
                            std::to_string(before - stake + payout) +
                            " (balance_before - stake + payout)");
    }
    carry_.round = number;
    carry_.balance = after;
    carry_.texts = {};  // the table that showed them is gone
  }

  void Round(const Json& entry, const std::string& where) {
    // A new visit of the table starts without the result texts of the last one.
    if (const auto first = entry.find("first_of_visit");
        first != entry.end() && first->is_boolean() && first->get<bool>()) {
      carry_.texts = {};
    }
    EntryReader reader(violations_);
    const std::string roundWhere = RoundWhere(entry, where);
    const auto round = reader.Round(entry, roundWhere + ": ");
    if (!round) {
      ForgetCarry();
      return;
    }
    RoundCheck(*round, carry_, violations_).Run();
  }

  // A round cut short when the game ended: its cards may stop anywhere, but its money must
  // add up: the stake left the balance, what was paid before the end came back, and the
  // counters, which move only with a finished round, stand where they were.
  void Abandoned(const Json& entry, const std::string& where) {
    EntryReader reader(violations_);
    reader.AcceptCutShortHands();
    const std::string roundWhere = RoundWhere(entry, where) + " (abandoned): ";
    const auto round = reader.Round(entry, roundWhere);
    const long long stake = reader.Integer(entry, "stake", roundWhere, 0, kCoinsMax);
    if (!round || !reader.Clean()) {
      ForgetCarry();
      return;
    }
    const auto report = [&](const std::string& fault) {
      violations_.push_back(roundWhere + fault);
    };
    for (const std::string& fault : carry_.BreaksIn(round->number, round->before)) {
      report(fault);
    }
    long long bets = 0;
    long long payouts = 0;
    for (const HandRecord& hand : round->hands) {
      bets += hand.bet;
      for (const SettlementRecord& settlement : hand.settlements) {
        payouts += settlement.payout;
      }
    }
    if (bets != stake) {
      report("stake " + std::to_string(stake) + " is not the bets " + std::to_string(bets));
    }
    const long long expected = round->before - stake + payouts + round->grants.value_or(0);
    if (round->after != expected) {
      report("balance_after " + std::to_string(round->after) + " is not " +
             std::to_string(expected) + " (balance_before - stake + payouts + grants)");
    }
    if ((carry_.gamesPlayed && round->gamesPlayed != *carry_.gamesPlayed) ||
        (carry_.gamesWon && round->gamesWon != *carry_.gamesWon)) {
      report("the counters moved though the round was not finished");
    }
    carry_.round = round->number;
    carry_.balance = round->after;
    carry_.gamesPlayed = round->gamesPlayed;
    carry_.gamesWon = round->gamesWon;
    carry_.texts = {};  // the table that showed them is gone
  }

  static std::string RoundWhere(const Json& entry, const std::string& where) {
    const auto number = entry.find("round");
    return number != entry.end() && number->is_number_integer() ? "round " + number->dump() : where;
  }

  // The line cannot be followed; what it would have told the next line is unknown.
  void ForgetCarry() {
    carry_.balance.reset();
    carry_.gamesPlayed.reset();
    carry_.gamesWon.reset();
  }

  int lineNumber_ = 0;
  Carry carry_;
  std::vector<std::string> violations_;
};

HistoryChecker::HistoryChecker() : follower_(std::make_unique<Follower>()) {}
HistoryChecker::~HistoryChecker() = default;
HistoryChecker::HistoryChecker(HistoryChecker&&) noexcept = default;
HistoryChecker& HistoryChecker::operator=(HistoryChecker&&) noexcept = default;

void HistoryChecker::Feed(std::string_view line) { follower_->Feed(line); }

const std::vector<std::string>& HistoryChecker::Violations() const {
  return follower_->Violations();
}

std::vector<std::string> CheckHistory(std::istream& lines) {
  HistoryChecker checker;
  for (std::string line; std::getline(lines, line);) {
    checker.Feed(line);
  }
  return checker.Violations();
}

}  // namespace sim::testing
