/*
 * Keeps a seat's tap area and picture in step with whether it is free, and gives the world points
 * for its player and chips. Awake connects taps to the player manager, and Start applies the
 * initial occupancy. Occupied is the shared state: ShowFree only displays what its callers derive
 * from it.
 */
#include "table/BlackJackSeat.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "engine/SpriteRenderer.h"
#include "engine/TapArea.h"
#include "table/PlayerManager.h"
#include "table/PlayerPosition.h"

namespace table {
namespace {

constexpr float kChipDepth = -5.0f;

// Falls back to the seat's own position with a warning, so callers get a usable point even when
// the handle is empty.
engine::Vector3 WorldPositionOf(const engine::Weak<engine::GameObject>& point,
                                const engine::GameObject& seat, const char* what) {
  if (const engine::GameObject* object = point.Get()) {
    return object->GetTransform().Position();
  }
  engine::Log().warn("seat \"{}\" has no {}; the seat's own place is used", seat.Name(), what);
  return seat.GetTransform().Position();
}

}  // namespace

void BlackJackSeat::Awake() {
  ColliderAttached = GetGameObject().GetComponent<engine::TapArea>();
  if (ColliderAttached == nullptr) {
    engine::Log().warn("seat {} has no tap area and cannot be tapped", SeatID);
    return;
  }
  // Held by id: a seat component removed on its own leaves a listener that does nothing.
  ColliderAttached->AddListener([seat = engine::Weak<BlackJackSeat>(*this)] {
    if (const BlackJackSeat* live = seat.Get()) {
      live->OnTapped();
    }
  });
}

// The bound event holds the seat weakly, so calling it after the seat is gone does nothing.
void BlackJackSeat::Start() {
  SeatIsOccupied(Occupied);
  NewEvent = [seat = engine::Weak<BlackJackSeat>(*this)] {
    if (BlackJackSeat* live = seat.Get()) {
      live->SeatIsOccupied();
    }
  };
}

// Passes on only the seat's number; Occupied does not change here and waits for a SeatIsOccupied
// call.
void BlackJackSeat::OnTapped() const {
  if (PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager")) {
    manager->OnPlayerTrytoSit(SeatID);
  }
}

void BlackJackSeat::ShowFree(bool free) {
  if (ColliderAttached != nullptr) {
    ColliderAttached->SetEnabled(free);
  }
  if (engine::SpriteRenderer* picture = SpRenderer.Get()) {
    picture->SetEnabled(free);
  }
}

void BlackJackSeat::SeatIsOccupied(bool status) {
  Occupied = status;
  SeatIsOccupied();
}

void BlackJackSeat::SeatIsOccupied() { ShowFree(!Occupied); }

// Occupied is left untouched, so false hides a free seat for now and a later true shows it again.
// An occupied seat stays hidden either way.
void BlackJackSeat::ChangeInteractionStatusTo(bool status) { ShowFree(status && !Occupied); }

void BlackJackSeat::SetObjectStatusTo(bool status) {
  if (engine::SpriteRenderer* picture = SpRenderer.Get()) {
    picture->SetEnabled(status);
  }
  SetButtonActiveStatusTo(status);
}

// Switches the whole object, while ShowFree switches only the tap area and the picture on it.
void BlackJackSeat::SetButtonActiveStatusTo(bool status) { GetGameObject().SetActive(status); }

engine::Vector3 BlackJackSeat::GetPosition() const {
  return WorldPositionOf(PlayerInfoPosition, GetGameObject(), "player position");
}

engine::Vector3 BlackJackSeat::ExactChipAreaPosition() const {
  return WorldPositionOf(PlayerChipsArea, GetGameObject(), "chip point");
}

engine::Vector3 BlackJackSeat::GetChipsAreaPosition() {
  // Returns before the scatter and the depth offset are added, so the result is exactly (0, 0, 0).
  if (GentlyPlaced) {
    return {};
  }
  // Each call draws a new scatter, so two calls can give different points; keep the result if one
  // chip needs it twice. The random source is the engine's cosmetic one.
  return ExactChipAreaPosition() + ChipScatterOffset(GetEngine().CosmeticRandom()) +
         engine::Vector3{0.0f, 0.0f, kChipDepth};
}

}  // namespace table
