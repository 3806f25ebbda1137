// The part of the bust alert that appears a second after the alert and goes two seconds
// later; it behaves as every timed alert part does. Content of the bust alert template.
#pragma once

#include "table/TimedAlertPart.h"

namespace table {

class BustScript final : public TimedAlertPart {};

}  // namespace table
