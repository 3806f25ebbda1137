// The way into the practice room: the player's phone hosts the shared table
// "BlackJackMultiplayer" and one to four bot players take other seats, all in this process.
// The bots live above the table's layers, so the program installs how the room opens and
// the screen that offers it (the local-network lobby's "Play with bots") only calls Open.
// One opener per engine.
#pragma once

#include "engine/Engine.h"

#include <functional>

namespace multiplayer {

class PracticeRoomEntry {
 public:
  static constexpr int kFewestBots = 1;
  static constexpr int kMostBots = 4;

  // Opens the room on `engine` with `bots` bot players (within the bounds above) at the
  // table limits of core::GameData::SelectedLevelData; true when the room opened.
  using Opener = std::function<bool(engine::Engine& engine, int bots)>;

  // The program's way of opening the room on this engine; an empty opener removes it.
  static void Install(engine::Engine& engine, Opener opener);
  // Opens the practice room: the table scene loads at the end of the frame. Refused, with a
  // log line, when no opener is installed or `bots` is out of bounds.
  static bool Open(engine::Engine& engine, int bots);
};

}  // namespace multiplayer
