/*
 * Bets the minimum it is given and picks Stand, or InsuranceNo, whenever offered.
 */
#include "sim/StandPolicy.h"

#include <algorithm>

namespace sim {

int StandPolicy::ChooseBet(int /*balance*/, int minimum, int /*maximum*/,
                           engine::Random& /*random*/) {
  return minimum;
}

Action StandPolicy::ChooseAction(const Situation& /*situation*/, const std::vector<Action>& offered,
                                 engine::Random& /*random*/) {
  for (Action preferred : {Action::Stand, Action::InsuranceNo}) {
    if (std::find(offered.begin(), offered.end(), preferred) != offered.end()) {
      return preferred;
    }
  }
  // Reached when neither is offered; front() needs a non-empty list, which TableBot::ActIfOffered
  // ensures.
  return offered.front();
}

}  // namespace sim
