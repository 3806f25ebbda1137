// A simulated player's social side at a shared table: now and then, at moments drawn from
// its own random stream, it sends a chat line, an emotion or a gift to another seated
// player, through its table's own panels as a player would. It only presses; the table,
// the host and the other phones decide what follows. Owned by the shared-table room.
#pragma once

#include "engine/Engine.h"
#include "engine/Random.h"

namespace sim {

class SocialBot {
 public:
  static constexpr double kShortestPause = 2.0;  // seconds of game time between two messages
  static constexpr double kLongestPause = 12.0;

  struct Counts {
    long long lines = 0;
    long long emotions = 0;
    long long gifts = 0;  // asked for; the host may refuse one the sender cannot pay
    Counts& operator+=(const Counts& more) {
      lines += more.lines;
      emotions += more.emotions;
      gifts += more.gifts;
      return *this;
    }
  };

  SocialBot(engine::Engine& engine, engine::Random random);

  // Sends one message when its moment has come and the player sits; true when it did.
  bool ActIfDue();
  const Counts& Sent() const { return sent_; }

 private:
  void Chat();
  void Emote();
  bool Gift();  // false when nobody else sits
  void DrawNextMoment();

  engine::Engine& engine_;
  engine::Random random_;  // its own stream, so the table plays as it would without it
  double nextAt_ = 0.0;    // game seconds
  Counts sent_;
};

}  // namespace sim
