// The server's own messages to the phones of a room, written as compact JSON with the kind
// of message first ("Kind") and the members the phone's table operations take. Each
// function returns one text ready to send; the same text is shared by every receiver.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// A seated player as the others see it (the local-network seat record's members).
struct SeatedPlayer {
  int seat = -1;
  std::string name;
  std::string image;
  int balance = 0;
  int totalGames = 0;
  int totalWin = 0;
  bool active = true;  // false while the player's app is in the background
};

using SharedText = std::shared_ptr<const std::string>;

SharedText RoomEntry(int room, double timeScale, std::string_view resumeToken,
                     const std::vector<SeatedPlayer>& seated);
SharedText SeatGranted(int seat);
SharedText PlayerJoined(const SeatedPlayer& player);
SharedText PlayerStood(int seat);
SharedText EmotionShown(int page, int emotion, int seat);
SharedText ChatLine(std::string_view content);
SharedText GiftSent(int seat, int receiver, int gift);
SharedText PlayerInactive(int seat, bool inactive);
SharedText RoomClosed(std::string_view reason);
SharedText Moved(std::string_view url);
SharedText Error(std::string_view reason);

}  // namespace server
