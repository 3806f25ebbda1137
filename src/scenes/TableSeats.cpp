#include "scenes/TableSeats.h"

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TapArea.h"
#include "table/BlackJackSeat.h"
#include "table/PlayerPosition.h"
#include "table/SeatButtonsCtrl.h"

#include <fmt/format.h>

#include <array>

namespace scenes {
namespace {

// At the default 800 x 480 screen the camera shows 16.7 x 10 world units around the origin.
// The seats stand on an arc along the lower edge, the middle seat lowest and the outer ones
// raised towards the sides; the dealer stands at (0, 3). Each chip point lies about 1.8
// units from its seat towards the dealer, clear of the seat's cards and of both hands of a
// split (2 units either side, 2 up), and the dealer's chip point 1.4 units below the dealer.
struct SeatPlace {
  engine::Vector3 player;  // where the participant and its panel stand
  engine::Vector3 chips;   // where its chips land
};
constexpr std::array<SeatPlace, table::CardSpawner::kSeatCount> kSeatPlaces{{
    {{-6.0f, -1.0f, 0.0f}, {-4.5f, 0.0f, 0.0f}},
    {{-3.0f, -2.0f, 0.0f}, {-2.1f, -0.5f, 0.0f}},
    {{0.0f, -2.5f, 0.0f}, {0.0f, -0.7f, 0.0f}},
    {{3.0f, -2.0f, 0.0f}, {2.1f, -0.5f, 0.0f}},
    {{6.0f, -1.0f, 0.0f}, {4.5f, 0.0f, 0.0f}},
}};
constexpr engine::Vector3 kDealerChipPoint{0.0f, 1.6f, 0.0f};
// Tap areas narrower than the 3 units between neighbouring seats, so no two overlap.
constexpr float kSeatTapSize = 2.4f;
constexpr float kFreeSeatPictureSize = 1.6f;

engine::GameObject& MakePoint(engine::Engine& engine, const std::string& name,
                              engine::Vector3 where, engine::GameObject* parent = nullptr) {
  engine::GameObject& point = engine.CreateObject(name, parent);
  point.GetTransform().SetPosition(where);
  return point;
}

table::BlackJackSeat& BuildSeat(engine::Engine& engine, int seatId, bool taken) {
  const SeatPlace& place = kSeatPlaces[static_cast<std::size_t>(seatId)];
  engine::GameObject& object = MakePoint(engine, fmt::format("Seat{}", seatId), place.player);
  object.AddComponent<engine::TapArea>().SetSize(kSeatTapSize, kSeatTapSize);
  engine::GameObject& picture = engine.CreateObject("FreeSeat", &object);
  auto& renderer = picture.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(engine::MakeSprite("Seat", kFreeSeatPictureSize, kFreeSeatPictureSize));
  renderer.SetSortingLayer("Background");
  renderer.SetSortingOrder(-1);  // under the chips of that layer
  auto& seat = object.AddComponent<table::BlackJackSeat>();
  seat.SeatID = seatId;
  seat.Occupied = taken;
  seat.SpRenderer = renderer;
  seat.PlayerInfoPosition = MakePoint(engine, "PlayerInfoPosition", place.player, &object);
  seat.PlayerChipsArea = MakePoint(engine, "PlayerChipsArea", place.chips, &object);
  return seat;
}

// Player positions stand where the seats do, chip points included.
table::PlayerPosition& BuildPlayerPosition(engine::Engine& engine, int index) {
  const SeatPlace& place = kSeatPlaces[static_cast<std::size_t>(index)];
  engine::GameObject& object =
      MakePoint(engine, fmt::format("PlayerPosition{}", index), place.player);
  auto& position = object.AddComponent<table::PlayerPosition>();
  position.PlayerChipsArea = MakePoint(engine, "PlayerChipsArea", place.chips, &object);
  return position;
}

}  // namespace

table::SeatManager& BuildTableSeats(engine::Engine& engine, table::CardSpawner& spawner,
                                    table::PlayerManager& manager, int takenSeat) {
  auto& seats = engine.CreateObject("SeatManager").AddComponent<table::SeatManager>();
  seats.DealerPosition = MakePoint(engine, "DealerChipPosition", kDealerChipPoint);
  auto& switchBoard = engine.CreateObject("SeatButtonsCtrl").AddComponent<table::SeatButtonsCtrl>();
  for (int seatId = 0; seatId < table::CardSpawner::kSeatCount; ++seatId) {
    table::BlackJackSeat& seat = BuildSeat(engine, seatId, seatId == takenSeat);
    seats.BlackJackSeats.emplace_back(seat);
    switchBoard.AllSeats.emplace_back(seat);
    spawner.PlayersPositions.emplace_back(BuildPlayerPosition(engine, seatId));
  }
  spawner.SeatMGR = seats;
  manager.SeatMGR = seats;
  return seats;
}

}  // namespace scenes
