#include "multiplayer/WebsocketManager.h"

#include "core/GameData.h"
#include "engine/Log.h"
#include "multiplayer/RecordText.h"

#include <utility>

namespace multiplayer {

void WebsocketManager::ConnectionRequest() { Connect(); }

void WebsocketManager::Connect() {
  connected = true;
  if (link_ == nullptr) {
    return;
  }
  link_->Open({[this] { OnOpen(); },
               {},
               [this](std::string_view reason) {
                 engine::Log().warn("the connection to the game server was lost: {}", reason);
                 OnClose();
               }});
}

void WebsocketManager::OnOpen() {
  using core::GameData;
  const std::string name = GameData::PlayerName.value_or("");
  const std::string image = GameData::ImgUrl.value_or("");
  if (GameData::InvitationStatus == 1) {
    SendPrivateRoomJsonUserData(name, GameData::PlayerBalence, image,
                                GameData::NumberofGamesPlayed);
  } else {
    SendJsonUserData(name, GameData::PlayerBalence, image, GameData::NumberofGamesPlayed);
  }
}

void WebsocketManager::OnClose() { engine::Log().info("the game server's connection closed"); }

namespace {

PlayerData JoinRecord(const char* action, const std::string& name, int chips,
                      const std::string& image, int games) {
  using core::GameData;
  return {action,
          name,
          chips,
          image,
          games,
          GameData::InvitationStatus,
          GameData::PlayerWonCount,
          GameData::PrivateRoomID};
}

}  // namespace

void WebsocketManager::SendJsonUserData(const std::string& Name, int ChipsCount,
                                        const std::string& IMGUrl, int TotalGamesPlayed) {
  SendData(WriteRecord(JoinRecord("join_request", Name, ChipsCount, IMGUrl, TotalGamesPlayed)));
}

void WebsocketManager::SendPrivateRoomJsonUserData(const std::string& Name, int ChipsCount,
                                                   const std::string& IMGUrl,
                                                   int TotalGamesPlayed) {
  SendData(WriteRecord(JoinRecord("room_request", Name, ChipsCount, IMGUrl, TotalGamesPlayed)));
}

void WebsocketManager::OnPlayerSit(int SeatID) {
  SendData(WriteRecord(seatData{.seat_id = SeatID}));
}

void WebsocketManager::OnPlayerBet(int BetAmount, int PlayerBalence) {
  SendData(WriteRecord(Betdata{.bet = BetAmount, .chips = PlayerBalence}));
}

void WebsocketManager::OnPlayerHit(const std::string& Action, int CardIdInDeck, int TurnStatus) {
  SendData(WriteRecord(HitData{Action, CardIdInDeck, TurnStatus}));
}

void WebsocketManager::OnPlayerSplit(int Card1, int Card2) {
  SendData(WriteRecord(SplitData{.card1 = Card1, .card2 = Card2}));
}

void WebsocketManager::OnPlayerDouble(const std::string& Action, int CardIdInDeck) {
  SendData(WriteRecord(DoubleData{Action, CardIdInDeck}));
}

void WebsocketManager::OnPlayerStand() { SendData(WriteRecord(StandData{})); }

void WebsocketManager::OnPlayerStand(int HandIndex) {
  SendData(WriteRecord(StandData{"stand" + std::to_string(HandIndex + 1)}));
}

void WebsocketManager::OnHandChanged(int HandIndex) {
  SendData(WriteRecord(HandChangeData{.HandIndex = HandIndex}));
}

void WebsocketManager::SendInsurenceStatus(int insureSatus) {
  SendData(WriteRecord(insureSatus != 0 ? InsurenceData{"insurance_accepted", 1}
                                        : InsurenceData{"insurance_rejected", 0}));
}

void WebsocketManager::PlayerStood() { SendData(WriteRecord(StoodData{})); }

void WebsocketManager::SendEmotion(int pageID, int EmoID, int SeatID) {
  SendData(WriteRecord(EmotionData{.page_id = pageID, .emo_id = EmoID, .seat_id = SeatID}));
}

void WebsocketManager::SendChat(const std::string& ChatContent) {
  SendData(WriteRecord(ChatData{.content = ChatContent}));
}

void WebsocketManager::SendBalance(int Balance) {
  SendData(WriteRecord(BalanceData{.chips = Balance}));
}

void WebsocketManager::SendGift(int SeatID, int ReciverId, int GiftID) {
  SendData(WriteRecord(GiftData{.seat_id = SeatID, .Receiver_id = ReciverId, .GiftID = GiftID}));
}

void WebsocketManager::Disconnect() {
  if (link_ != nullptr) {
    link_->Close();
    OnClose();
  }
}

// Sent at once: the link keeps texts in the order they were composed.
void WebsocketManager::SendData(std::string JasonData) {
  if (link_ != nullptr) {
    link_->Send(std::move(JasonData));
  }
}

void WebsocketManager::OnApplicationPause(bool paused) {
  HasFocus = !paused;
  SendData(WriteRecord(focusData{paused ? "NoFocus" : "YesFocus"}));
}

void WebsocketManager::OnDestroy() { link_ = nullptr; }

}  // namespace multiplayer
