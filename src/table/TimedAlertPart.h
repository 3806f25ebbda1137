// A piece of an alert's content (the cross of a bust, the mark of a push) that appears a while
// after it starts and is gone a while after that. Lives inside an alert template and leaves
// with the alert if that goes first; it never touches the table.
#pragma once

#include "engine/Component.h"

namespace table {

class TimedAlertPart : public engine::Component {
 public:
  float AnimationStartDelay = 1.0f;  // seconds from its start to its showing
  float DestroyDelay = 2.0f;         // seconds it shows before it is destroyed

  void Start() override;
  void ShowAlert();
};

}  // namespace table
