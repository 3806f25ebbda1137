// The single-player table with the shared table's social layer built on it, standing in for
// a shared table: the local player "Alice" holds seat 2 and a second participant, "Bob", can
// be seated in seat 3 the way a joining player is. Rounds play as at the single-player
// table; a test that needs the panels on screen says that the table is shared.
#pragma once

#include "core/GameData.h"
#include "engine/GameObject.h"
#include "presentation/GameAlert.h"
#include "scenes/TableSocial.h"
#include "social/MuteList.h"
#include "social/PlayerPanels.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/PlayerManager.h"
#include "table/ScoreController.h"
#include "table/SinglePlayerTableFixture.h"

#include <string>

namespace social::testing {

using table::testing::Rank;

class SocialTableFixture : public table::testing::SinglePlayerTableFixture {
 protected:
  static constexpr int kLocalSeat = 2;
  static constexpr int kOtherSeat = 3;

  SocialTableFixture() {
    core::GameData::PlayerName = "Alice";
    Player().PLAYERName = "Alice";
    Player().PlayerSitted = true;
    scenes::BuildTableSocial(engine, *engine.Find("Canvas"), Manager());
    engine.Advance(0.5);  // every social piece has started
  }
  ~SocialTableFixture() override { core::GameData::CurrentGameType = core::GameType::SinglePlayer; }

  // The panels show only at a shared table; no round is played after this.
  void ShareTable() {
    core::GameData::CurrentGameType = core::GameType::Multiplayer;
    engine.Advance(PlayerPanels::kRefreshInterval + 0.01);
  }

  table::CardPlayer& SeatOther(const std::string& name, int balance) {
    table::CardSpawner& spawner = Spawner();
    table::CardPlayer& other = *spawner.CreatePlayer(spawner.GetSeatPosition(kOtherSeat));
    other.SeatID = kOtherSeat;
    other.PLAYERName = name;
    other.PlayerSitted = true;
    other.SetCOINBALENCE(balance);
    spawner.AllPlayers[kOtherSeat] = other;
    return other;
  }

  std::string AlertText() { return Manager().ALert->ShownText(); }
};

}  // namespace social::testing
