/*
 * Turns each action into a fixed lowercase word; a value outside the enum falls through the switch
 * to an empty text.
 */
#include "sim/Policy.h"

namespace sim {

std::string_view ActionName(Action action) {
  switch (action) {
    case Action::Hit:
      return "hit";
    case Action::Stand:
      return "stand";
    case Action::Double:
      return "double";
    case Action::Split:
      return "split";
    case Action::InsuranceYes:
      return "insurance_yes";
    case Action::InsuranceNo:
      return "insurance_no";
  }
  return "";
}

}  // namespace sim
