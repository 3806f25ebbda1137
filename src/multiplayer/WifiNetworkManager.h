// The local-network controller. On the hosting phone (and in a server room, where no phone
// hosts) it runs the shared table: the seat records, the card pool, the betting windows, the
// deal, the insurance offer, the turns on `TurnDelay` and the round end. It decides: a seat
// is known from the connection a record came on, an action counts only in that seat's
// window or turn and only when legal, and everything it accepts reaches every phone as the
// host's word; the rest is logged and ignored. On a joining phone it only forwards the local
// player's actions to the host. It needs an engine and a transport, never a table scene: the
// hosting phone's own table is one receiver of its records, the other phones another.
#pragma once

#include "core/GameRecords.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Weak.h"
#include "fair/ServerSeed.h"
#include "multiplayer/SharedRoundCheck.h"
#include "multiplayer/TableRecords.h"
#include "net/Hub.h"
#include "net/Link.h"
#include "social/SocialRateLimit.h"
#include "table/HandHistory.h"

#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}  // namespace engine

namespace net {
class TcpLink;  // the local network's; its header is not for every includer of this one
}  // namespace net

namespace presentation {
class BasicPopup;
}  // namespace presentation

namespace multiplayer {

class HostListPopup;
class ServerButton;
class WifiUIController;

class WifiNetworkManager : public engine::Component {
 public:
  static constexpr int kSeats = 5;
  static constexpr int kCardsInPool = 260;
  static constexpr int kBankerCards = 5;
  // The hosting phone itself, in the host's account of who holds which seat.
  static constexpr net::PeerId kHostPhone = std::numeric_limits<net::PeerId>::max();

  // Where the host's records go on the phone that runs the host (a server room has none).
  using TableReceiver = std::function<void(const AnyRecord& record)>;

  std::array<UserProperties, kSeats> AllPlayers{};
  std::map<net::PeerId, UserProperties> ConnectedUsers;  // announced phones, by connection
  std::vector<int> ActivePlayersSeatsID;                 // this round's turn order
  int CurrentTurnIndex = 0;
  std::vector<int> AllCardsIndexs;  // the pool, in drawing order
  std::vector<int> CardsofBanker;
  bool BankerGotBlackJack = false;
  int GameStarted = 0;
  static constexpr float kTurnDelay = 9.0f;  // seconds, as a server room runs it
  float TurnDelay = kTurnDelay;              // seconds
  std::vector<int> EjectedSeats;

  // ---- Roles.
  // Runs the table over `hub` within the table's limits.
  void Host(net::Hub& hub, core::LevelData limits);
  // Announces this phone to the host over `link`.
  void Join(net::Link& link, UserProperties announcement);
  // The phone's table, once its scene has started: it receives the host's records from the
  // next Poll on, those that came before it first. On the host it seats this phone at the
  // table it runs. A server room attaches none.
  void AttachTable(TableReceiver table);
  bool IsHosting() const { return hub_ != nullptr; }
  // Hands over what the transport received; the main loop calls it once per frame.
  void Poll();
  // For a hub that calls Poll itself whenever something arrives (a server room): no per-frame
  // poll, so an engine with nothing due does no work.
  void PollOnlyWhenTold() { SetWantsUpdate(false); }
  // The host's round number: counts every deal.
  int TableRound() const { return tableRound_; }
  // This phone's check of every round the host deals (its client seed is the one it bets
  // with; the table may set another between rounds).
  SharedRoundCheck& RoundCheck() { return roundCheck_; }
  const SharedRoundCheck& RoundCheck() const { return roundCheck_; }
  // Test tables decide their cards: the next deal's draws give these ids first (see
  // fair::FairShoe::StackNextDraws; the round then fails every phone's check).
  void StackNextDeal(std::vector<int> ids) { stacked_ = std::move(ids); }
  int TurnSeat() const { return turnSeat_; }

  // ---- Round loop (host).
  void StartGameTimer();
  void StartTimer();
  void ChangeTurn();
  void InsurenceTimeOut();
  void WinningIshappening();
  void ResettingPlayerCards();
  void ResettingPlayerValues();
  std::vector<int> GetRandomCardIndexes(int CardIndexCount);
  void GetCardIndexs(int SeatID, const std::vector<int>& Indexes);
  bool CheckForBlackJack(int Seatid) const;
  static void ResetUserProperties(UserProperties& user);
  void RemoveEjectedPlayerAndResetseats();
  void ResetPlayerSeat(int ClosedSeatID);

  // ---- The local player's actions, from the dispatcher. On the host they are judged like
  // any phone's, with the hosting phone's own seat whatever `SeatID` says.
  UserProperties GetUserProperties() const;
  void PlayerTryToSit(int SeatID);
  void OnPlayerBet(int BetAmount, int PlayerBalence, int SeatID);
  void OnPlayerHit(const std::string& Action, int CardIdInDeck, int TurnStatus, int SeatID);
  void OnPlayerDouble(const std::string& Action, int CardIdInDeck, int SeatID);
  void OnPlayerSplit(int Card1, int Card2, int SeatID);
  void OnPlayerStand(int HandIndex, int SeatID);
  void OnPlayerStand(int SeatID);
  void OnPlayerStood(int SeatID);
  void SendInsurenceStatus(int insurenceStatus);
  void SendChat(const std::string& content);
  void SendEmotion(int pageID, int EmoID, int SeatID);
  void SendGift(int SeatID, int ReciverId, int GiftID);
  void SendBalance(int Balance);
  // Ends hosting or the connection, and every scheduled step.
  void Logout();
  // On the hosting phone: its table settled the host's round `tableRound` so. A seat whose
  // phone was gone at the round's end gets its settlement when the phone is back.
  void NoteTableSettled(std::optional<int> tableRound,
                        const std::vector<table::HandHistory::SeatMoney>& seats);

  void OnDestroy() override;

  // ---- The local-network lobby and the start of a room. The room's network (its hub and
  // beacon, the rooms heard, the link to a joined room) is the LanRoom on this object.
  engine::Weak<multiplayer::ServerButton> ServerButton;  // create a room
  engine::Weak<multiplayer::ServerButton> ClientButton;  // look for rooms
  engine::Weak<presentation::BasicPopup> AlertPopup;
  engine::Weak<engine::Text> AlertText;
  engine::Weak<HostListPopup> HostsPopup;
  engine::Weak<WifiUIController> UICtrl;
  std::vector<std::string> ConnectedPlayersIP;

  void CreateServer();
  void JoinServer();
  // Enables the room buttons again 4 s after it starts.
  engine::Routine GetHostdata();
  void SetServerButtonsStatus(bool status);
  void RoomSelected(int RoomID);
  // Joins the room at an address the player typed; a bad address is shown in the alert.
  void JoinTypedRoom(const std::string& typed);
  void OnServerInitialized();
  void OnConnectedToServer();
  void OnWifiPlayerStart();
  void Update() override;  // polls the room's network every frame

 private:
  enum class Phase { Idle, Waiting, Betting, Insurance, Turns, Finished };

  // The host's own account of a seat's play this round, to judge what it may do next.
  struct SeatPlay {
    std::vector<std::vector<int>> hands;  // one hand, two after a split
    int current = 0;                      // the hand in play
    std::array<bool, 2> doubled{};
    bool finished = false;  // the seat's hands are all done
    bool answeredInsurance = false;
    int committed = 0;  // coins staked this round (bet, split, doubles), not there for gifts
  };

  void Submit(net::PeerId from, const AnyRecord& record);  // what a phone (or this one) sent
  void Refuse(net::PeerId from, std::string_view record, std::string_view reason) const;
  void OnJoined(net::PeerId peer, std::string_view address);
  void OnReceived(net::PeerId peer, std::string_view text);
  void OnLeft(net::PeerId peer, std::string_view reason);

  void Announce(net::PeerId from, UserProperties announced);
  void Sit(net::PeerId from, const WifiSeatData& request);
  SeatTaken SeatTakenAt(int seat) const;  // the seat's holder as the other phones see it
  void Bet(net::PeerId from, int seat, const WifiBetData& bet);
  void Hit(net::PeerId from, int seat, WifiHitData hit);
  void Double(net::PeerId from, int seat, WifiDoubleData doubled);
  void Split(net::PeerId from, int seat, WifiSplitData split);
  void Stand(net::PeerId from, int seat, WifiStandData stand);
  void Stood(net::PeerId from, int seat, WifiStoodData stood);
  void Insure(net::PeerId from, int seat, const InsurenceData& answer);
  void TakeClientSeed(net::PeerId from, int seat, const ClientSeedData& seed);
  void OpenFairRound();
  void DrawPoolBySeeds();  // the pool in the order the seeds draw it
  void Balance(net::PeerId from, const WifiBalenceData& report);
  // Chat lines, emotions and gifts: relayed only from a seat, at a sender's steady pace, a
  // line only under the seat's own name and a gift only when the seat can pay for it.
  void Chat(net::PeerId from, int seat, WifiChatData chat);
  void Emotion(net::PeerId from, int seat, WifiEmotionData emotion);
  void Gift(net::PeerId from, int seat, WifiGiftData gift);
  bool KeepsPace(net::PeerId from, std::string_view record);
  void EjectSeat(int seat);  // the table frees it at the round boundary
  void EjectAwaySeats();
  void GiveSeatBack(net::PeerId peer);  // to a phone that came back
  void HoldAwayRounds();                // at a round's end, for the seats whose phone is gone
  void SettleAwayRounds(net::PeerId peer);
  bool AwaitsSettlement(net::PeerId peer) const;

  int SeatOf(net::PeerId peer) const;  // -1 when the phone holds no seat
  bool HoldsTurn(int seat) const;
  int TakeNextCard();
  std::vector<int>& SeatHandCards(int seat);
  void FinishHand(int seat);
  static void FollowHandTimer(SeatPlay& play, bool namesSecondHand);
  void ScheduleChangeTurn(double delay);
  // Counts, as a betting window closes, each seated player's windows in a row without a bet.
  void CountMissedWindows();
  void StandUpIdleSeats();  // at a round boundary
  ExistingPlayersData Snapshot(net::PeerId peer) const;

  // Delivery: one record to one phone, or to every announced phone but `except`.
  void Receive(AnyRecord record);  // a record from the host, for the check and the table
  void DeliverToTable();
  void SendTo(net::PeerId peer, const AnyRecord& record);
  void Broadcast(const AnyRecord& record, net::PeerId except = 0);
  void SendToHost(const AnyRecord& record);
  void ShowAlert(const std::string& text);
  void StartTable(net::TcpLink& link);
  void FollowRoomClock();

  net::Hub* hub_ = nullptr;
  net::Link* link_ = nullptr;
  net::TcpLink* roomLink_ = nullptr;  // a room joined from the lobby, whose clock rate rules
  TableReceiver table_;
  std::deque<AnyRecord> tableInbox_;  // records for this phone's table, in order
  UserProperties announcement_;
  core::LevelData limits_;
  Phase phase_ = Phase::Idle;
  std::array<net::PeerId, kSeats> seatHolders_{};
  std::array<SeatPlay, kSeats> plays_{};
  std::array<int, kSeats> missedWindows_{};
  // Seats dealt into the running round whose phone is gone: held, their hands standing as
  // they are, until the round's end ejects them.
  std::array<bool, kSeats> away_{};
  // The seat each phone that left last held: the hub keeps a phone's id through its resume
  // grace, so a phone that comes back under it is seated there again if the seat is free.
  std::map<net::PeerId, int> lastSeats_;
  // A round that ended while the phone of a seat dealt into it was gone, until the phone is
  // back and the hosting table's settlement of it has been handed to the phone.
  struct HeldRound {
    net::PeerId peer = 0;
    SeatSettledAway settlement;
    bool settled = false;  // the hosting table has settled it
  };
  std::vector<HeldRound> heldRounds_;
  std::map<net::PeerId, std::string> addresses_;
  int turnSeat_ = -1;
  int tableRound_ = 0;
  social::SocialRateLimit socialPace_;  // chat lines, emotions and gifts, by connection
  fair::ServerSeed serverSeed_{};
  std::string commit_;
  std::array<std::string, kSeats> clientSeeds_{};  // as each seat sent it this round
  std::string roundClientSeed_;                    // the bettors' seeds, joined
  std::vector<int> stacked_;
  SharedRoundCheck roundCheck_;
};

}  // namespace multiplayer
