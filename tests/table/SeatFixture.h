// Seats built by hand on a seeded engine, each with a tap area, a free-seat picture, a
// player place and a chip point, held by a SeatManager with a dealer's chip point; plus the
// check that a chip position lies loosely around its point. No table scene: the seats'
// own behaviour, without a player's controller to answer taps.
#pragma once

#include "TableFixture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TapArea.h"
#include "engine/Vector3.h"
#include "table/BlackJackSeat.h"
#include "table/PlayerPosition.h"
#include "table/SeatManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace table::testing {

// Whether `actual` lies within the chip scatter of `point` in x and y, at depth `z`.
inline ::testing::AssertionResult AroundChipPoint(engine::Vector3 actual, engine::Vector3 point,
                                                  float z) {
  if (std::fabs(actual.x - point.x) <= kChipScatter &&
      std::fabs(actual.y - point.y) <= kChipScatter && actual.z == z) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
         << kChipScatter << " of (" << point.x << ", " << point.y << ") at z " << z;
}

class SeatFixture : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 3;
  static constexpr engine::Vector3 kDealerChipPoint{0.5f, 1.5f, 0.25f};

  SeatFixture() {
    engine.SeedRandom(kSeed);
    seats.DealerPosition = engine.CreateObject("DealerChipPosition");
    seats.DealerPosition->GetTransform().SetPosition(kDealerChipPoint);
  }

  // Seat `seatId` stands at (2 * seatId, -2) with its chip point 1.5 above it.
  static engine::Vector3 PlaceOf(int seatId) {
    return {2.0f * static_cast<float>(seatId), -2.0f, 0.0f};
  }
  static engine::Vector3 ChipPointOf(int seatId) {
    return PlaceOf(seatId) + engine::Vector3{0.0f, 1.5f, 0.0f};
  }

  // Adds seats 0 .. count-1 to the manager and starts them, `occupied` applied at start.
  void AddSeats(int count, const std::vector<int>& occupied = {}) {
    for (int seatId = 0; seatId < count; ++seatId) {
      engine::GameObject& object = engine.CreateObject("Seat" + std::to_string(seatId));
      object.GetTransform().SetPosition(PlaceOf(seatId));
      object.AddComponent<engine::TapArea>();
      engine::GameObject& picture = engine.CreateObject("FreeSeat", &object);
      BlackJackSeat& seat = object.AddComponent<BlackJackSeat>();
      seat.SeatID = seatId;
      seat.Occupied = std::find(occupied.begin(), occupied.end(), seatId) != occupied.end();
      seat.SpRenderer = picture.AddComponent<engine::SpriteRenderer>();
      seat.PlayerInfoPosition = engine.CreateObject("PlayerInfoPosition", &object);
      seat.PlayerChipsArea = engine.CreateObject("PlayerChipsArea", &object);
      seat.PlayerChipsArea->GetTransform().SetPosition(ChipPointOf(seatId));
      seats.BlackJackSeats.emplace_back(seat);
    }
    engine.Step(engine.FrameLength());  // the seats start
  }

  BlackJackSeat& Seat(int seatId) {
    return *seats.BlackJackSeats.at(static_cast<std::size_t>(seatId)).Get();
  }
  static bool Tappable(const BlackJackSeat& seat) { return seat.ColliderAttached->Enabled(); }
  static bool PictureShown(const BlackJackSeat& seat) { return seat.SpRenderer->Enabled(); }

  engine::Engine engine;
  SeatManager& seats = engine.CreateObject("SeatManager").AddComponent<SeatManager>();
};

}  // namespace table::testing
