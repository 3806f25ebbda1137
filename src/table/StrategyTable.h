// The best play for every hand at this table, computed from the table's own rules rather
// than copied from a chart: the dealer draws to 16 and stands on every 17, peeks under an
// ace only, a two-card 21 pays one and a half times the stake at once (also after a split),
// five cards without going over pay three times the stake at once, and a 21 of three or four
// cards stands. Each play's expected return is worked out exactly for an endless shoe
// (every rank drawn with its share of a deck), which a five-deck shoe follows closely.
// Computed once, on first use; answers are plain lookups after that.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace table {

enum class Play { Hit, Stand, Double, Split };

std::string_view PlayName(Play play);

// A hand at the player's turn as the table shows it.
struct HandInView {
  std::vector<int> cardValues;  // in order, ace 11, pictures 10
  int handValue = 0;            // as the table counts it
  bool soft = false;            // an ace still counts 11
  int dealerUp = 0;             // the dealer's face-up card, ace 11
  bool canDouble = false;       // the table offers these now
  bool canSplit = false;
};

class StrategyTable {
 public:
  static const StrategyTable& Computed();

  // The offered play with the highest expected return; Hit or Stand are always open.
  Play Best(const HandInView& hand) const;
  // The expected net return per coin staked on the hand before the play (a double or a
  // split risks more than the first stake, and the return counts it).
  double ExpectedReturn(const HandInView& hand, Play play) const;

  StrategyTable();

 private:
  static constexpr int kUpCards = 10;  // 2 to 11
  static constexpr int kTotals = 22;   // 0 to 21
  static constexpr int kMaxCards = 5;

  // What the dealer ends with, for each up card: a blackjack, five cards, a bust, or a
  // standing total of 17 to 21.
  struct DealerEnd {
    double blackjack = 0;
    double fiveCards = 0;
    double bust = 0;
    std::array<double, 5> stands{};  // 17 to 21
  };

  void ComputeDealer(int up);
  void WalkDealer(int up, int total, int softAces, int cards, double chance);
  double Stand(int up, int total) const;
  double Hit(int up, int total, bool soft, int cards) const;
  double BestAfterDraw(int up, int total, bool soft, int cards) const;
  double Double(int up, int total, bool soft) const;
  double Split(int up, int card) const;

  std::array<DealerEnd, kUpCards> dealer_{};
  // Hit values by up card, total, softness and cards held (1 to 4), filled in order.
  std::array<std::array<std::array<std::array<double, kMaxCards>, 2>, kTotals>, kUpCards> hit_{};
};

}  // namespace table
