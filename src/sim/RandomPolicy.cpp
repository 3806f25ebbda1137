#include "sim/RandomPolicy.h"

#include <algorithm>

namespace sim {

namespace {
constexpr int kSmallestChip = 10;
}  // namespace

int RandomPolicy::ChooseBet(int balance, int minimum, int maximum, engine::Random& random) {
  // Multiples of the smallest chip, so that the chip buttons can build the amount exactly.
  const int low = (minimum + kSmallestChip - 1) / kSmallestChip;
  const int high = std::min(maximum, balance) / kSmallestChip;
  if (high <= low) {
    return low * kSmallestChip;
  }
  return random.Range(low, high + 1) * kSmallestChip;
}

Action RandomPolicy::ChooseAction(const Situation& /*situation*/,
                                  const std::vector<Action>& offered, engine::Random& random) {
  return offered[static_cast<std::size_t>(random.Range(0, static_cast<int>(offered.size())))];
}

}  // namespace sim
