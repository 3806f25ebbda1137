// A passing part of the win alert's content (a burst of coins): it destroys its own object
// DestroyDelay seconds after it starts. The template sets the delay; with none it goes at
// once.
#pragma once

#include "engine/Component.h"

namespace table {

class WonScript : public engine::Component {
 public:
  float DestroyDelay = 0.0f;  // seconds

  void Start() override;
};

}  // namespace table
