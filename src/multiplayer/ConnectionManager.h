// The dispatcher of the multiplayer table scene: every action of the local player that the
// other players must learn of goes through it, to the local-network controller when the
// player came from a local-network room (adding the player's seat), else to the online
// session. It decides nothing itself. One per multiplayer table scene.
#pragma once

#include "engine/Weak.h"
#include "table/SharedTableActions.h"

#include <string>

namespace multiplayer {

class WebsocketManager;
class WifiNetworkManager;

class ConnectionManager : public table::SharedTableActions {
 public:
  engine::Weak<WebsocketManager> SocketManager;
  engine::Weak<WifiNetworkManager> WifiManager;  // absent outside a local-network room

  void Awake() override;  // finds the local-network controller that outlives scene loads
  void Start() override;  // asks for a connection

  void OnPlayerSit(int SeatID) override;
  void OnPlayerBet(int BetAmount, int PlayerBalence) override;
  void OnPlayerHit(const std::string& Action, int CardIdInDeck, int TurnStatus) override;
  void OnPlayerSplit(int Card1, int Card2) override;
  void OnPlayerDouble(const std::string& Action, int CardIdInDeck) override;
  void OnPlayerStand() override;
  void OnPlayerStand(int HandIndex) override;
  void SendInsurenceStatus(int insureSatus) override;
  void PlayerStood() override;
  void SendBalance(int Balance) override;
  void OnHandChanged(int HandIndex);
  void SendEmotion(int pageID, int EmoID, int SeatID) override;
  void SendChat(const std::string& ChatContent) override;
  void SendGift(int SeatID, int ReciverId, int GiftID) override;
  void Disconnect();

 private:
  WifiNetworkManager* Wifi() const;  // the controller while in a local-network room
  int Seat() const;                  // the local player's seat, -1 without one
};

}  // namespace multiplayer
