/*
 * Describes the situation as the table's HandInView, asks the computed strategy for its best play
 * and maps that back to a simulator action. The insurance question is answered before any of this,
 * as the strategy is asked only about playing the hand.
 */
#include "sim/HintPolicy.h"

#include "table/StrategyTable.h"

#include <algorithm>

namespace sim {
namespace {

bool Offered(const std::vector<Action>& offered, Action action) {
  return std::find(offered.begin(), offered.end(), action) != offered.end();
}

Action ActionOf(table::Play play) {
  switch (play) {
    case table::Play::Hit:
      return Action::Hit;
    case table::Play::Double:
      return Action::Double;
    case table::Play::Split:
      return Action::Split;
    case table::Play::Stand:
      break;
  }
  return Action::Stand;
}

}  // namespace

int HintPolicy::ChooseBet(int /*balance*/, int minimum, int /*maximum*/,
                          engine::Random& /*random*/) {
  return minimum;
}

Action HintPolicy::ChooseAction(const Situation& situation, const std::vector<Action>& offered,
                                engine::Random& /*random*/) {
  if (Offered(offered, Action::InsuranceNo)) {
    return Action::InsuranceNo;
  }
  table::HandInView hand;
  hand.cardValues = situation.cardValues;
  hand.handValue = situation.handValue;
  hand.soft = situation.softAces > 0;
  hand.dealerUp = situation.dealerUpValue;
  // The strategy is told which of these two plays are open now, so its answer can take that into
  // account.
  hand.canDouble = Offered(offered, Action::Double);
  hand.canSplit = Offered(offered, Action::Split);
  const Action wanted = ActionOf(table::StrategyTable::Computed().Best(hand));
  if (Offered(offered, wanted)) {
    return wanted;
  }
  // Needs a non-empty list: front() is the last resort when neither the wanted play nor Stand is
  // offered.
  return Offered(offered, Action::Stand) ? Action::Stand : offered.front();
}

}  // namespace sim
