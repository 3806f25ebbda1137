// One of the table's five seats: where a player sits, where that player's participant and
// panel stand and where its chips land. A free seat shows its picture and takes taps, which
// ask the player's controller to sit there; an occupied one does neither. Owned by its
// scene object; it never seats anybody itself.
#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <functional>

namespace engine {
class SpriteRenderer;
class TapArea;
}  // namespace engine

namespace table {

class BlackJackSeat : public engine::Component {
 public:
  int SeatID = 0;                                       // 0 to 4
  engine::TapArea* ColliderAttached = nullptr;          // on this object, taken when created
  engine::Weak<engine::SpriteRenderer> SpRenderer;      // the picture of a free seat
  engine::Weak<engine::GameObject> PlayerChipsArea;     // the chip point
  engine::Weak<engine::GameObject> PlayerInfoPosition;  // the participant and panel stand here
  std::function<void()> NewEvent;  // bound to SeatIsOccupied() when the seat starts
  bool GentlyPlaced = false;       // chips go to the world origin, unscattered
  bool Occupied = false;

  void Awake() override;
  void Start() override;

  void SeatIsOccupied(bool status);
  void SeatIsOccupied();  // applies Occupied to the tap area and the picture
  // Free seats take taps and show their picture only while `status` holds.
  void ChangeInteractionStatusTo(bool status);
  void SetObjectStatusTo(bool status);            // the picture and the whole seat
  void SetButtonActiveStatusTo(bool status);      // the whole seat
  engine::Vector3 GetPosition() const;            // world, of PlayerInfoPosition
  engine::Vector3 ExactChipAreaPosition() const;  // world, of PlayerChipsArea
  // Where a chip aimed at this seat lands: scattered around the chip point and 5 units
  // nearer the viewer, so it lies on top of the table's cards.
  engine::Vector3 GetChipsAreaPosition();

 private:
  void OnTapped() const;
  void ShowFree(bool free);
};

}  // namespace table
