#include "table/StrategyTable.h"

#include <algorithm>
#include <cstddef>

namespace table {
namespace {

constexpr int kTwentyOne = 21;
constexpr int kDealerStandsOn = 17;
constexpr int kFiveCards = 5;
constexpr int kAce = 11;
constexpr int kTen = 10;
constexpr double kBlackjackWin = 1.5;  // net, per coin staked
constexpr double kFiveCardWin = 2.0;   // three times the stake returned

// The chance of drawing a card of this value from an endless shoe: four ranks are worth 10.
double Chance(int value) { return value == kTen ? 4.0 / 13.0 : 1.0 / 13.0; }

struct Total {
  int value = 0;
  int softAces = 0;  // aces still counted as 11
};

Total Add(Total hand, int card) {
  hand.value += card;
  if (card == kAce) {
    ++hand.softAces;
  }
  while (hand.value > kTwentyOne && hand.softAces > 0) {
    hand.value -= 10;
    --hand.softAces;
  }
  return hand;
}

constexpr std::size_t UpIndex(int up) { return static_cast<std::size_t>(up - 2); }

}  // namespace

std::string_view PlayName(Play play) {
  switch (play) {
    case Play::Hit:
      return "Hit";
    case Play::Stand:
      return "Stand";
    case Play::Double:
      return "Double";
    case Play::Split:
      return "Split";
  }
  return "";
}

const StrategyTable& StrategyTable::Computed() {
  static const StrategyTable table;
  return table;
}

StrategyTable::StrategyTable() {
  for (int up = 2; up <= kAce; ++up) {
    ComputeDealer(up);
    // Hitting from n cards leads to hands of n + 1 cards, so the values fill from four down.
    for (int cards = kFiveCards - 1; cards >= 1; --cards) {
      for (int total = 2; total < kTotals; ++total) {
        for (const bool soft : {false, true}) {
          double value = 0;
          for (int card = 2; card <= kAce; ++card) {
            const Total next = Add({total, soft ? 1 : 0}, card);
            value += Chance(card) * BestAfterDraw(up, next.value, next.softAces > 0, cards + 1);
          }
          hit_[UpIndex(up)][static_cast<std::size_t>(total)][soft ? 1 : 0]
              [static_cast<std::size_t>(cards)] = value;
        }
      }
    }
  }
}

void StrategyTable::ComputeDealer(int up) {
  // Under an ace the dealer looks for a blackjack first, and a found one ends the round
  // before the player plays, so the player's choices meet only the hole cards that are not
  // a ten. Under any other card there is no look.
  const double seen = up == kAce ? 1.0 - Chance(kTen) : 1.0;
  const Total start = Add({}, up);
  for (int hole = 2; hole <= kAce; ++hole) {
    if (up == kAce && hole == kTen) {
      continue;
    }
    const Total two = Add(start, hole);
    WalkDealer(up, two.value, two.softAces, 2, Chance(hole) / seen);
  }
}

void StrategyTable::WalkDealer(int up, int total, int softAces, int cards, double chance) {
  DealerEnd& end = dealer_[UpIndex(up)];
  if (total > kTwentyOne) {
    end.bust += chance;
  } else if (cards >= kFiveCards) {
    end.fiveCards += chance;
  } else if (total == kTwentyOne && cards == 2) {
    end.blackjack += chance;
  } else if (total >= kDealerStandsOn) {
    end.stands[static_cast<std::size_t>(total - kDealerStandsOn)] += chance;
  } else {
    for (int card = 2; card <= kAce; ++card) {
      const Total next = Add({total, softAces}, card);
      WalkDealer(up, next.value, next.softAces, cards + 1, chance * Chance(card));
    }
  }
}

double StrategyTable::Stand(int up, int total) const {
  const DealerEnd& end = dealer_[UpIndex(up)];
  double value = end.bust - end.blackjack - end.fiveCards;
  for (int dealer = kDealerStandsOn; dealer <= kTwentyOne; ++dealer) {
    const double chance = end.stands[static_cast<std::size_t>(dealer - kDealerStandsOn)];
    value += total > dealer ? chance : total < dealer ? -chance : 0.0;
  }
  return value;
}

double StrategyTable::Hit(int up, int total, bool soft, int cards) const {
  return hit_[UpIndex(up)][static_cast<std::size_t>(total)][soft ? 1 : 0]
             [static_cast<std::size_t>(cards)];
}

// The value of a hand just dealt a card, played on as well as possible (hit or stand).
double StrategyTable::BestAfterDraw(int up, int total, bool soft, int cards) const {
  if (total > kTwentyOne) {
    return -1.0;
  }
  if (cards >= kFiveCards) {
    return kFiveCardWin;  // paid at once, whatever the dealer holds
  }
  if (total == kTwentyOne) {
    return Stand(up, total);  // a 21 of three or four cards stands
  }
  return std::max(Stand(up, total), Hit(up, total, soft, cards));
}

double StrategyTable::Double(int up, int total, bool soft) const {
  double value = 0;
  for (int card = 2; card <= kAce; ++card) {
    const Total next = Add({total, soft ? 1 : 0}, card);
    value += Chance(card) * (next.value > kTwentyOne ? -2.0 : 2.0 * Stand(up, next.value));
  }
  return value;
}

double StrategyTable::Split(int up, int card) const {
  double hand = 0;
  for (int second = 2; second <= kAce; ++second) {
    const Total two = Add(Add({}, card), second);
    const bool soft = two.softAces > 0;
    const double played = two.value == kTwentyOne
                              ? kBlackjackWin  // a two-card 21 on a split hand is paid at once
                              : std::max({Stand(up, two.value), Hit(up, two.value, soft, 2),
                                          Double(up, two.value, soft)});
    hand += Chance(second) * played;
  }
  return 2.0 * hand;
}

double StrategyTable::ExpectedReturn(const HandInView& hand, Play play) const {
  const int up = std::clamp(hand.dealerUp, 2, kAce);
  const int total = std::clamp(hand.handValue, 2, kTwentyOne);
  const int cards = std::clamp(static_cast<int>(hand.cardValues.size()), 1, kFiveCards - 1);
  switch (play) {
    case Play::Stand:
      return Stand(up, total);
    case Play::Hit:
      return Hit(up, total, hand.soft, cards);
    case Play::Double:
      return Double(up, total, hand.soft);
    case Play::Split:
      return hand.cardValues.empty() ? Stand(up, total) : Split(up, hand.cardValues.front());
  }
  return Stand(up, total);
}

Play StrategyTable::Best(const HandInView& hand) const {
  std::vector<Play> offered{Play::Stand, Play::Hit};
  const bool twoCards = hand.cardValues.size() == 2;
  if (hand.canDouble && twoCards) {
    offered.push_back(Play::Double);
  }
  if (hand.canSplit && twoCards && hand.cardValues[0] == hand.cardValues[1]) {
    offered.push_back(Play::Split);
  }
  return *std::max_element(offered.begin(), offered.end(), [&](Play a, Play b) {
    return ExpectedReturn(hand, a) < ExpectedReturn(hand, b);
  });
}

}  // namespace table
