// The online session of the multiplayer table scene. It connects to the game server when the
// table starts, sends the join or private-room request when the connection opens, composes
// the online-room record of each action of the local player and sends its text in the order
// composed, and turns what the server says into the table's operations on the main loop:
// the host's records go to the table (through the round's check), the server's own messages
// (room entry, a move to another process, refusals, the room closing) are handled here. A
// connection that breaks after the room was entered is taken up again with the room's resume
// token while the server holds the seat; only when that fails does the room close for the
// table, which offers a reload or the lobby. It decides nothing about the game. One per
// multiplayer table scene.
#pragma once

#include "engine/Component.h"
#include "multiplayer/ServerMessage.h"
#include "multiplayer/SharedRoundCheck.h"
#include "multiplayer/TableRecords.h"
#include "net/Link.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace multiplayer {

class WebsocketManager : public engine::Component {
 public:
  // Where the host's records go: the table side of the scene.
  using TableReceiver = std::function<void(const AnyRecord& record)>;
  // Makes the connection to an address; by default a WebSocket link.
  using LinkMaker = std::function<std::unique_ptr<net::Link>(const std::string& url)>;

  std::string url;      // the game server's endpoint (a setting)
  std::string Private;  // the endpoint for private rooms (a setting; may be the same server)
  std::string trustedCertificates;  // wss: a PEM file trusted besides the system's (a setting)
  int PrivateRoomID = 0;
  bool connected = false;
  bool HasFocus = true;
  int unfocusedGameCount = 0;
  // Real seconds after a break in which the session keeps trying to take its seat back: the
  // time the server holds it.
  double resumeWindow = 60.0;

  // A connection the caller keeps (tests, the simulator); without one the session makes its
  // own from `url` (or `Private` for an invitation) on a connection request. A connection of
  // its own made before is dropped: what it reports, a failure included, is no longer news.
  void UseLink(net::Link* link);
  void UseLinkMaker(LinkMaker maker) { makeLink_ = std::move(maker); }
  // The table side; it receives the host's records from the next Update on, those that came
  // before it first.
  void AttachTable(TableReceiver table) { table_ = std::move(table); }
  // This phone's check of every round the server's host deals.
  SharedRoundCheck& RoundCheck() { return roundCheck_; }
  const SharedRoundCheck& RoundCheck() const { return roundCheck_; }
  // The token of the room entered; a connection that presents it takes the seat back.
  const std::string& ResumeToken() const { return resumeToken_; }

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

  void Update() override;  // hands over what the connection received
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  net::Link* Link() const { return borrowed_ != nullptr ? borrowed_ : owned_.get(); }
  void OpenLink(const std::string& address);
  void Hear(std::string_view text);
  void Handle(const ServerMessage& message);
  void Entered(const RoomEntryMessage& entry);
  void Lost(std::string_view reason);
  bool MayResume() const;
  void ScheduleResume(std::string_view reason);
  void GiveUp(std::string_view reason);
  void StopResuming();
  double RealTime() const;
  static void ReleaseRefusedGift(std::string_view reason);
  void ShowAlert(const std::string& text) const;

  net::Link* borrowed_ = nullptr;
  std::unique_ptr<net::Link> owned_;
  LinkMaker makeLink_;
  TableReceiver table_;
  std::deque<AnyRecord> inbox_;  // the host's records, in order, for the table
  SharedRoundCheck roundCheck_;
  std::string resumeToken_;
  std::string movedTo_;  // the server sent the phone on to this address
  std::string address_;  // where the current connection leads
  bool ended_ = false;   // closed, lost, or the room closed: nothing more to report
  // While the seat is being taken back: when the connection broke and when the next attempt
  // opens (real seconds), whether the attempt's connection was accepted and whether the
  // server refused it, and the texts the table composed meanwhile, sent once the attempt's
  // connection is open.
  std::optional<double> brokeAt_;
  std::optional<double> nextAttemptAt_;
  double attemptDelay_ = 0.0;
  bool attemptOpened_ = false;
  bool attemptRefused_ = false;
  std::vector<std::string> held_;
};

}  // namespace multiplayer
