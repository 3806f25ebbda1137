// The gift button of the player popup, which only shows or hides itself; its press opens
// the gift popup (bound by the scene).
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace social {

class GiftButton : public engine::Component {
 public:
  void SetObjectStatsTo(bool status) { GetGameObject().SetActive(status); }
};

}  // namespace social
