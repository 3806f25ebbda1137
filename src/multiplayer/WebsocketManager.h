// The online session of the multiplayer table scene: composes the online-room record of each
// action of the local player and sends its text over the link to the game server, in the
// order composed. It keeps no record after sending and decides nothing. Without a link the
// texts are composed and dropped. One per multiplayer table scene.
#pragma once

#include "engine/Component.h"
#include "net/Link.h"

#include <string>

namespace multiplayer {

class WebsocketManager : public engine::Component {
 public:
  std::string url;      // the game server's endpoint (a setting)
  std::string Private;  // the endpoint for private rooms (a setting)
  int PrivateRoomID = 0;
  bool connected = false;
  bool HasFocus = true;
  int unfocusedGameCount = 0;

  // The connection to the game server; the session opens it on a connection request.
  void UseLink(net::Link* link) { link_ = link; }

  void ConnectionRequest();
  void Connect();
  void OnOpen();   // the server accepted the connection: the join record goes out
  void OnClose();  // the connection closed

  void SendJsonUserData(const std::string& Name, int ChipsCount, const std::string& IMGUrl,
                        int TotalGamesPlayed);
  void SendPrivateRoomJsonUserData(const std::string& Name, int ChipsCount,
                                   const std::string& IMGUrl, int TotalGamesPlayed);
  void OnPlayerSit(int SeatID);
  void OnPlayerBet(int BetAmount, int PlayerBalence);
  void OnPlayerHit(const std::string& Action, int CardIdInDeck, int TurnStatus);
  void OnPlayerSplit(int Card1, int Card2);
  void OnPlayerDouble(const std::string& Action, int CardIdInDeck);
  void OnPlayerStand();
  void OnPlayerStand(int HandIndex);
  void OnHandChanged(int HandIndex);
  void SendInsurenceStatus(int insureSatus);
  void PlayerStood();
  void SendEmotion(int pageID, int EmoID, int SeatID);
  void SendChat(const std::string& ChatContent);
  void SendBalance(int Balance);
  void SendGift(int SeatID, int ReciverId, int GiftID);
  void Disconnect();
  void SendData(std::string JasonData);

  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  net::Link* link_ = nullptr;
};

}  // namespace multiplayer
