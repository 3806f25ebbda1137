// What the table asks for its plain video ad, between rounds. The ad services live above
// the table, so the table finds this on the scene's object named kObjectName and never
// knows which services answer. Showing nothing (no ad loaded) is a valid answer.
#pragma once

#include "engine/Component.h"

#include <string_view>

namespace presentation {

class PlainVideoAd : public engine::Component {
 public:
  static constexpr std::string_view kObjectName = "AdManager";

  // A video without a reward, if one is ready.
  virtual void ShowVideo() = 0;
};

}  // namespace presentation
