// The part of the push alert that appears a second after the alert and goes two seconds
// later; it behaves as every timed alert part does. Content of the push alert template.
#pragma once

#include "table/TimedAlertPart.h"

namespace table {

class PushScript final : public TimedAlertPart {};

}  // namespace table
