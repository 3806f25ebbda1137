// One button of the chip row: a tap bets one chip of its denomination through the local
// player's controller. It lives on the button's object next to its engine::Button and
// engine::Image, and listens for taps only while that object is active. It never books the
// chip itself; the controller checks the table maximum and the balance.
#pragma once

#include "core/GameEnums.h"
#include "engine/Button.h"
#include "engine/Component.h"

#include <optional>

namespace engine {
class Image;
}  // namespace engine

namespace table {

class ChipButton : public engine::Component {
 public:
  engine::Button* button = nullptr;  // on this object
  engine::Image* IMG = nullptr;      // on this object
  core::ChipType MyChipType = core::ChipType::None;
  bool RaycastTarget = true;  // whether the image takes touches; follows the button's state

  void Awake() override;
  void OnEnable() override;   // starts listening for taps
  void OnDisable() override;  // stops listening

  void OnClick();
  void UpdateChipButtonStatus(int CoinCount);  // enabled exactly when CoinCount covers the chip
  // Takes presses exactly when `status` is set and the row is open for betting.
  void SetObjectInteraction(bool status);
  // Whether the row takes chips now; a closed row shows every button as off, since a
  // press would be refused anyway.
  void ShowRowOpen(bool open);
  void SetObjectStatusTo(bool status);

 private:
  void ApplyInteraction();

  std::optional<engine::Button::ListenerId> listener_;
  bool rowOpen_ = true;
};

}  // namespace table
