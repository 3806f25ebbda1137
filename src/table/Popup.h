// The insurance question. It carries whether the dealer has blackjack from the moment the
// question is asked to the player's answer, and hides itself whatever the answer; the
// table controls decide what the answer does. Lives on the popup's own object.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"

namespace table {

class Popup : public engine::Component {
 public:
  bool IsItTrue = false;  // the dealer has blackjack

  // Hidden when created, unless it was asked to show before it woke (an object built
  // hidden wakes on its first showing).
  void Awake() override;
  // Brings the popup in front of its siblings and shows or hides it.
  void SetObjectStatusTo(bool status);
  void OnButtonClicked(core::PopupButtonType type);

 private:
  bool statusRequested_ = false;
};

}  // namespace table
