#include "multiplayer/WebsocketManager.h"

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "fair/SeedSource.h"
#include "multiplayer/Overloaded.h"
#include "multiplayer/RecordText.h"
#include "net/WebSocketLink.h"
#include "presentation/GameAlert.h"
#include "social/GiftRules.h"
#include "table/FairRoundCheck.h"
#include "table/PlayerManager.h"

#include <algorithm>
#include <utility>

namespace multiplayer {

namespace {

constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 5;
// Between attempts to take the seat back: from the first, doubling up to the longest.
constexpr double kFirstRetryDelay = 0.5;  // real seconds
constexpr double kLongestRetryDelay = 4.0;
// Texts the table may compose while the seat is being taken back; a longer queue is the sign
// of a loop, not of a player.
constexpr std::size_t kMostHeldTexts = 64;

// The server learns the table level from the address: "?level=N" (or "&level=N" after a
// query the setting already holds).
std::string AddressOfLevel(const std::string& endpoint) {
  const int level = std::clamp(static_cast<int>(core::GameData::SelectedLevelData.Level_Type),
                               kLowestLevel, kHighestLevel);
  const char joint = endpoint.find('?') == std::string::npos ? '?' : '&';
  return endpoint + joint + "level=" + std::to_string(level);
}

// The server's tokens are letters and digits; anything else is not put into an address.
bool IsPlainToken(std::string_view token) {
  return !token.empty() && std::ranges::all_of(token, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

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

void WebsocketManager::ConnectionRequest() { Connect(); }

// An invitation goes to the private rooms' endpoint when the operator names one.
void WebsocketManager::Connect() {
  connected = true;
  const bool invited = core::GameData::InvitationStatus == 1 && !Private.empty();
  roundCheck_.SetOwnClientSeed(fair::NewClientSeed(GetEngine()));
  OpenLink(borrowed_ != nullptr ? std::string() : AddressOfLevel(invited ? Private : url));
}

void WebsocketManager::UseLink(net::Link* link) {
  if (owned_) {
    owned_->Close();
    owned_.reset();
  }
  borrowed_ = link;
  ended_ = false;
}

void WebsocketManager::OpenLink(const std::string& address) {
  address_ = address;
  if (borrowed_ == nullptr) {
    if (owned_) {
      owned_->Close();
    }
    owned_ =
        makeLink_
            ? makeLink_(address)
            : std::make_unique<net::WebSocketLink>(
                  address, net::WebSocketLink::Options{.trustedCertificates = trustedCertificates});
  }
  ended_ = false;
  Link()->Open({[this] { OnOpen(); }, [this](std::string_view text) { Hear(text); },
                [this](std::string_view reason) { Lost(reason); }});
}

void WebsocketManager::OnOpen() {
  using core::GameData;
  attemptOpened_ = brokeAt_.has_value();
  const std::string name = GameData::PlayerName.value_or("");
  const std::string image = GameData::ImgUrl.value_or("");
  if (GameData::InvitationStatus == 1) {
    SendPrivateRoomJsonUserData(name, GameData::PlayerBalence, image,
                                GameData::NumberofGamesPlayed);
  } else {
    SendJsonUserData(name, GameData::PlayerBalence, image, GameData::NumberofGamesPlayed);
  }
  // Taking the seat back: what the table composed meanwhile follows the join record.
  for (std::string& text : std::exchange(held_, {})) {
    SendData(std::move(text));
  }
}

void WebsocketManager::OnClose() { engine::Log().info("the game server's connection closed"); }

// ---- What the server says ----------------------------------------------------------------

void WebsocketManager::Hear(std::string_view text) {
  ServerMessageRead own = ReadServerMessage(text);
  if (own.message) {
    Handle(*own.message);
    return;
  }
  if (!own.refusal.empty()) {
    engine::Log().warn("refused a message from the game server: {}", own.refusal);
    return;
  }
  ReadResult read = ReadRecord(text);
  if (!read.record) {
    engine::Log().warn("refused a message from the game server: {}", read.refusal);
    return;
  }
  roundCheck_.Hear(*read.record);
  inbox_.push_back(std::move(*read.record));
}

void WebsocketManager::Handle(const ServerMessage& message) {
  std::visit(Overloaded{
                 [&](const RoomEntryMessage& entry) { Entered(entry); },
                 [&](const MovedMessage& moved) {
                   if (borrowed_ != nullptr) {
                     Lost("the room is held by another server, and this link cannot follow");
                     return;
                   }
                   engine::Log().info("the room is held at {}; joining there", moved.Url);
                   movedTo_ = moved.Url;  // opened after the poll that read it
                 },
                 [&](const ErrorMessage& error) {
                   engine::Log().warn("the game server refused: {}", error.Reason);
                   attemptRefused_ = brokeAt_.has_value();
                   ReleaseRefusedGift(error.Reason);
                   ShowAlert(error.Reason);
                 },
                 [&](const ClosedMessage& closed) {
                   engine::Log().info("the game server closed the room: {}", closed.Reason);
                   ended_ = true;
                   inbox_.emplace_back(RoomClosed{});
                 },
             },
             message);
}

void WebsocketManager::Entered(const RoomEntryMessage& entry) {
  core::GameData::RoomID = entry.RoomID;
  resumeToken_ = entry.ResumeToken;
  // The room's clock is the one that counts; the phone follows it.
  GetEngine().GetClock().SetTimeScale(entry.TimeScale);
  if (!brokeAt_) {
    return;
  }
  // The seat is the phone's again; what the host sent meanwhile follows this entry.
  engine::Log().info("took the seat back {:.1f} s after the connection broke",
                     RealTime() - *brokeAt_);
  StopResuming();
}

void WebsocketManager::StopResuming() {
  brokeAt_.reset();
  nextAttemptAt_.reset();
  attemptOpened_ = false;
  attemptRefused_ = false;
  held_.clear();
}

// A break after the room was entered is taken up again while the server holds the seat;
// otherwise the table closes the room and offers a reload or the lobby.
void WebsocketManager::Lost(std::string_view reason) {
  if (ended_ || !movedTo_.empty()) {
    return;  // the room's close was heard already, or the phone is sent on
  }
  if (MayResume()) {
    ScheduleResume(reason);
    return;
  }
  GiveUp(reason);
}

// An attempt the server answered with a refusal is the last: the seat is no longer held, and
// trying again would not change that.
bool WebsocketManager::MayResume() const {
  if (borrowed_ != nullptr || !IsPlainToken(resumeToken_) || attemptRefused_) {
    return false;
  }
  return !brokeAt_ || RealTime() - *brokeAt_ < resumeWindow;
}

void WebsocketManager::ScheduleResume(std::string_view reason) {
  if (!brokeAt_) {
    engine::Log().warn("the connection to the game server broke ({}); taking the seat back",
                       reason);
    brokeAt_ = RealTime();
    attemptDelay_ = 0.0;
    ShowAlert("Connection lost. Reconnecting...");
  }
  // The last attempt falls at the end of the window, whatever the delay has grown to.
  nextAttemptAt_ = std::min(RealTime() + attemptDelay_, *brokeAt_ + resumeWindow);
  attemptDelay_ = std::clamp(attemptDelay_ * 2.0, kFirstRetryDelay, kLongestRetryDelay);
}

// The table closes the room and offers a reload or the lobby.
void WebsocketManager::GiveUp(std::string_view reason) {
  engine::Log().warn("the connection to the game server was lost: {}", reason);
  ended_ = true;
  StopResuming();
  inbox_.emplace_back(RoomClosed{});
  OnClose();
}

double WebsocketManager::RealTime() const { return GetEngine().GetClock().UnscaledTime(); }

// A refusal names the record it refused first; a refused gift will not come back to be
// paid, so its price is the local player's to stake again.
void WebsocketManager::ReleaseRefusedGift(std::string_view reason) {
  if (!reason.starts_with(WifiGiftData::kName)) {
    return;
  }
  if (table::PlayerManager* manager = table::PlayerManager::Reference(); manager != nullptr) {
    manager->ReleaseAmount(social::kGiftPrice);
  }
}

void WebsocketManager::ShowAlert(const std::string& text) const {
  const table::PlayerManager* manager = table::PlayerManager::Reference();
  if (presentation::GameAlert* alert = manager != nullptr ? manager->ALert.Get() : nullptr) {
    alert->ShowAlert(text);
  }
}

void WebsocketManager::Update() {
  if (net::Link* link = Link(); link != nullptr) {
    link->Poll();
  }
  if (!movedTo_.empty()) {
    OpenLink(std::exchange(movedTo_, {}));
  }
  // Opened after the poll that heard the break, as a move is: the old link is done with.
  if (nextAttemptAt_ && RealTime() >= *nextAttemptAt_) {
    nextAttemptAt_.reset();
    attemptOpened_ = false;
    const char joint = address_.find('?') == std::string::npos ? '?' : '&';
    const std::string room = address_.substr(0, address_.find("&resume="));
    OpenLink(room + joint + "resume=" + resumeToken_);
  }
  while (!inbox_.empty() && table_) {
    const AnyRecord record = std::move(inbox_.front());
    inbox_.pop_front();
    table_(record);
  }
}

// ---- What the local player does ---------------------------------------------------------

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

// The round's cards are drawn by the bettors' client seeds: this phone's goes just before
// its bet, the one in the table's settings.
void WebsocketManager::OnPlayerBet(int BetAmount, int PlayerBalence) {
  if (const auto* phone = GetEngine().SceneReference<table::FairRoundCheck>(); phone != nullptr) {
    roundCheck_.SetOwnClientSeed(phone->ClientSeed());
  }
  SendData(WriteRecord(ClientSeedData{.Seed = roundCheck_.OwnClientSeed()}));
  SendData(WriteRecord(Betdata{.bet = BetAmount, .chips = PlayerBalence}));
}

// The round's check hears this phone's own moves as they go: the host does not send them back.
void WebsocketManager::OnPlayerHit(const std::string& Action, int CardIdInDeck, int TurnStatus) {
  roundCheck_.Hear(WifiHitData{.card = CardIdInDeck});
  SendData(WriteRecord(HitData{Action, CardIdInDeck, TurnStatus}));
}

void WebsocketManager::OnPlayerSplit(int Card1, int Card2) {
  roundCheck_.Hear(WifiSplitData{.card1 = Card1, .card2 = Card2});
  SendData(WriteRecord(SplitData{.card1 = Card1, .card2 = Card2}));
}

void WebsocketManager::OnPlayerDouble(const std::string& Action, int CardIdInDeck) {
  roundCheck_.Hear(WifiDoubleData{.card = CardIdInDeck});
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

// Closed on purpose: the server lets the seat go at once, and no popup follows.
void WebsocketManager::Disconnect() {
  StopResuming();
  if (net::Link* link = Link(); link != nullptr && !ended_) {
    ended_ = true;
    link->Close();
    OnClose();
  }
}

// Sent at once: the link keeps texts in the order they were composed, and holds those
// composed before it opens until it does. While the seat is being taken back they wait here,
// so that they follow the join record on the new connection.
void WebsocketManager::SendData(std::string JasonData) {
  if (brokeAt_ && !attemptOpened_) {
    if (held_.size() < kMostHeldTexts) {
      held_.push_back(std::move(JasonData));
    } else {
      engine::Log().warn("dropped a message composed while reconnecting: too many wait");
    }
    return;
  }
  if (net::Link* link = Link(); link != nullptr) {
    link->Send(std::move(JasonData));
  }
}

void WebsocketManager::OnApplicationPause(bool paused) {
  HasFocus = !paused;
  SendData(WriteRecord(focusData{paused ? "NoFocus" : "YesFocus"}));
}

void WebsocketManager::OnDestroy() {
  Disconnect();
  owned_.reset();
  borrowed_ = nullptr;
}

}  // namespace multiplayer
