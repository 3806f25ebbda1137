/*
 * Passes each table action on to one of two transports. Wifi() makes the choice anew at every
 * call: a live local-network controller while the game is flagged as a local-network one,
 * otherwise the online session. When the chosen side is the session and it is gone, the action
 * does nothing. The controller is looked up in Awake, and Start then asks the session to connect
 * if the game is online.
 */
#include "multiplayer/ConnectionManager.h"

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "multiplayer/WebsocketManager.h"
#include "multiplayer/WifiNetworkManager.h"
#include "table/CardPlayer.h"
#include "table/PlayerManager.h"

namespace multiplayer {

// The controller is found by its object's name; if the object or its component is absent,
// WifiManager stays as it was.
void ConnectionManager::Awake() {
  if (engine::GameObject* holder = GetEngine().Find("WifiNetworkManager"); holder != nullptr) {
    if (auto* wifi = holder->GetComponent<WifiNetworkManager>(); wifi != nullptr) {
      WifiManager = *wifi;
    }
  }
}

// The local-network room is connected before the scene opens; the online one now.
void ConnectionManager::Start() {
  // The flag alone decides here, not Wifi(), so a local-network game asks for no online connection
  // even when its controller was not found.
  if (!core::GameData::GamePlayWIthWifi) {
    if (WebsocketManager* session = SocketManager.Get(); session != nullptr) {
      session->ConnectionRequest();
    }
  }
}

// Null means "use the online session" to the callers. It is returned when the game is not a
// local-network one, and also when the controller no longer exists.
WifiNetworkManager* ConnectionManager::Wifi() const {
  return core::GameData::GamePlayWIthWifi ? WifiManager.Get() : nullptr;
}

// Looked up at each action rather than kept, so a change of seat or player shows in the next
// message. A missing manager and a missing player both give -1.
int ConnectionManager::Seat() const {
  const table::PlayerManager* manager = table::PlayerManager::Reference();
  const table::CardPlayer* player = manager != nullptr ? manager->OurPlayer.Get() : nullptr;
  return player != nullptr ? player->SeatID : -1;
}

// The seat sent is the one asked for, so Seat() is not consulted: the player may not have one yet.
void ConnectionManager::OnPlayerSit(int SeatID) {
  if (WifiNetworkManager* wifi = Wifi()) {
    wifi->PlayerTryToSit(SeatID);
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->OnPlayerSit(SeatID);
  }
}

void ConnectionManager::OnPlayerBet(int BetAmount, int PlayerBalence) {
  if (WifiNetworkManager* wifi = Wifi()) {
    // Only the controller is told the seat; the session's call carries just the bet and the
    // balance.
    wifi->OnPlayerBet(BetAmount, PlayerBalence, Seat());
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->OnPlayerBet(BetAmount, PlayerBalence);
  }
}

void ConnectionManager::OnPlayerHit(const std::string& Action, int CardIdInDeck, int TurnStatus) {
  if (WifiNetworkManager* wifi = Wifi()) {
    wifi->OnPlayerHit(Action, CardIdInDeck, TurnStatus, Seat());
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->OnPlayerHit(Action, CardIdInDeck, TurnStatus);
  }
}

void ConnectionManager::OnPlayerSplit(int Card1, int Card2) {
  if (WifiNetworkManager* wifi = Wifi()) {
    wifi->OnPlayerSplit(Card1, Card2, Seat());
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->OnPlayerSplit(Card1, Card2);
  }
}

void ConnectionManager::OnPlayerDouble(const std::string& Action, int CardIdInDeck) {
  if (WifiNetworkManager* wifi = Wifi()) {
    wifi->OnPlayerDouble(Action, CardIdInDeck, Seat());
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->OnPlayerDouble(Action, CardIdInDeck);
  }
}

void ConnectionManager::OnPlayerStand() {
  if (WifiNetworkManager* wifi = Wifi()) {
    wifi->OnPlayerStand(Seat());
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->OnPlayerStand();
  }
}

// The controller's one-argument OnPlayerStand takes a seat, while the one-argument form here takes
// a hand index. Both values must therefore be passed, hand first; leaving out the seat would make
// the hand index be read as a seat.
void ConnectionManager::OnPlayerStand(int HandIndex) {
  if (WifiNetworkManager* wifi = Wifi()) {
    wifi->OnPlayerStand(HandIndex, Seat());
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->OnPlayerStand(HandIndex);
  }
}

void ConnectionManager::SendInsurenceStatus(int insureSatus) {
  if (WifiNetworkManager* wifi = Wifi()) {
    // Unlike the bet and card actions, this goes to the controller without a seat.
    wifi->SendInsurenceStatus(insureSatus);
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->SendInsurenceStatus(insureSatus);
  }
}

// The same event has another name on the controller, OnPlayerStood, and there it needs the seat.
void ConnectionManager::PlayerStood() {
  if (WifiNetworkManager* wifi = Wifi()) {
    wifi->OnPlayerStood(Seat());
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->PlayerStood();
  }
}

// The host learns balances between rounds in a local-network room as well: it checks bets
// against them.
void ConnectionManager::SendBalance(int Balance) {
  if (WifiNetworkManager* wifi = Wifi()) {
    wifi->SendBalance(Balance);
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->SendBalance(Balance);
  }
}

// Only the online session hears of a change of hand; with a live local-network controller nothing
// is sent.
void ConnectionManager::OnHandChanged(int HandIndex) {
  if (Wifi() == nullptr) {
    if (WebsocketManager* session = SocketManager.Get()) {
      session->OnHandChanged(HandIndex);
    }
  }
}

// The seat comes from the caller and is passed on unchanged to either side, so Seat() plays no
// part.
void ConnectionManager::SendEmotion(int pageID, int EmoID, int SeatID) {
  if (WifiNetworkManager* wifi = Wifi()) {
    wifi->SendEmotion(pageID, EmoID, SeatID);
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->SendEmotion(pageID, EmoID, SeatID);
  }
}

void ConnectionManager::SendChat(const std::string& ChatContent) {
  if (WifiNetworkManager* wifi = Wifi()) {
    wifi->SendChat(ChatContent);
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->SendChat(ChatContent);
  }
}

void ConnectionManager::SendGift(int SeatID, int ReciverId, int GiftID) {
  if (WifiNetworkManager* wifi = Wifi()) {
    wifi->SendGift(SeatID, ReciverId, GiftID);
  } else if (WebsocketManager* session = SocketManager.Get()) {
    session->SendGift(SeatID, ReciverId, GiftID);
  }
}

// Ends the online session only. In a local-network room with a live controller this does nothing,
// so ConnectionErrorPopup::ReLoad there comes down to loading the scene again.
void ConnectionManager::Disconnect() {
  if (Wifi() == nullptr) {
    if (WebsocketManager* session = SocketManager.Get()) {
      session->Disconnect();
    }
  }
}

}  // namespace multiplayer
