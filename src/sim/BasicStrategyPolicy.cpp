/*
 * ChooseAction refuses insurance, asks Preferred for a play and replaces that play when it is not
 * offered. Preferred tries a split, then the four-card rule, then the soft or hard totals, so an
 * earlier rule hides the later ones. Nothing is remembered between decisions, and an ace counts 11
 * for the dealer too.
 */
#include "sim/BasicStrategyPolicy.h"

namespace sim {
namespace {

bool Between(int value, int low, int high) { return value >= low && value <= high; }

// Pairs, by the value of one card (ace 11).
bool ShouldSplit(int card, int dealer) {
  switch (card) {
    case 11:
    case 8:
      return true;
    case 9:
      // Against 7, ten or ace the nines stay together and stand as a hard 18.
      return Between(dealer, 2, 6) || dealer == 8 || dealer == 9;
    case 7:
      return Between(dealer, 2, 7);
    case 6:
      return Between(dealer, 3, 6);
    case 3:
    case 2:
      return Between(dealer, 4, 7);
    default:
      return false;  // fours, fives and tens are played as totals
  }
}

Action SoftTotal(int total, int dealer) {
  if (total >= 19) {
    return Action::Stand;
  }
  if (total == 18) {
    if (Between(dealer, 3, 6)) {
      return Action::Double;
    }
    return dealer == 2 || dealer == 7 || dealer == 8 ? Action::Stand : Action::Hit;
  }
  if (total == 17) {
    return Between(dealer, 3, 6) ? Action::Double : Action::Hit;
  }
  if (total >= 15) {
    return Between(dealer, 4, 6) ? Action::Double : Action::Hit;
  }
  // Soft 14 or less doubles against 5 and 6 alone.
  return Between(dealer, 5, 6) ? Action::Double : Action::Hit;
}

Action HardTotal(int total, int dealer) {
  if (total >= 17) {
    return Action::Stand;
  }
  if (total >= 13) {
    return Between(dealer, 2, 6) ? Action::Stand : Action::Hit;
  }
  if (total == 12) {
    return Between(dealer, 4, 6) ? Action::Stand : Action::Hit;
  }
  if (total == 11) {
    return dealer == 11 ? Action::Hit : Action::Double;
  }
  if (total == 10) {
    return Between(dealer, 2, 9) ? Action::Double : Action::Hit;
  }
  if (total == 9) {
    return Between(dealer, 3, 6) ? Action::Double : Action::Hit;
  }
  return Action::Hit;
}

}  // namespace

int BasicStrategyPolicy::ChooseBet(int /*balance*/, int minimum, int /*maximum*/,
                                   engine::Random& /*random*/) {
  return minimum;
}

Action BasicStrategyPolicy::Preferred(const Situation& situation) {
  const int dealer = situation.dealerUpValue;
  const auto& cards = situation.cardValues;
  // A handCount of 1 limits splitting to a hand not yet split; two eights after a split are played
  // as a hard 16.
  if (cards.size() == 2 && cards[0] == cards[1] && situation.handCount == 1 &&
      ShouldSplit(cards[0], dealer)) {
    return Action::Split;
  }
  // This must precede the totals: 4+3+5+4 against a 6 hits here, while HardTotal would stand on
  // 16. Soft hands go on to SoftTotal.
  if (cards.size() == 4 && situation.softAces == 0 && situation.handValue <= 16) {
    return Action::Hit;  // one more card without going over pays three times the stake
  }
  return situation.softAces > 0 ? SoftTotal(situation.handValue, dealer)
                                : HardTotal(situation.handValue, dealer);
}

Action BasicStrategyPolicy::ChooseAction(const Situation& situation,
                                         const std::vector<Action>& offered,
                                         engine::Random& /*random*/) {
  if (Offered(offered, Action::InsuranceNo)) {
    return Action::InsuranceNo;
  }
  Action wanted = Preferred(situation);
  // With handCount at 2 Preferred skips its split test, so the second answer cannot be Split: two
  // nines against a 6 stand on 18. It may be Double, which is why the double check comes
  // afterwards.
  if (wanted == Action::Split && !Offered(offered, Action::Split)) {
    Situation asTotal = situation;
    asTotal.handCount = 2;  // play the pair as a total
    wanted = Preferred(asTotal);
  }
  if (wanted == Action::Double && !Offered(offered, Action::Double)) {
    // Where doubling is not offered, a soft 18 stands and everything else hits.
    wanted = situation.softAces > 0 && situation.handValue == 18 ? Action::Stand : Action::Hit;
  }
  if (Offered(offered, wanted)) {
    return wanted;
  }
  // The list must hold at least one action, because front() on an empty vector is undefined.
  return Offered(offered, Action::Stand) ? Action::Stand : offered.front();
}

}  // namespace sim
