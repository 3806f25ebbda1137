/*
 * Runs a local-network blackjack room, as its referee on the hosting phone and as a client on a
 * joining one. The local player's actions leave through SendToHost: a joining phone sends them
 * over its link, the host passes them straight to Submit, which judges them like those of other
 * phones. An accepted action changes the seat's state and is broadcast. Scheduled calls move the
 * round through waiting, betting, insurance, turns and finish, and phase_ decides which actions
 * are accepted. Host or Join sets the role first; records for this phone's own table collect in
 * tableInbox_ until Poll delivers them.
 */
#include "multiplayer/WifiNetworkManager.h"

#include "core/GameData.h"
#include "engine/AppServices.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "fair/ClientSeed.h"
#include "fair/FairShoe.h"
#include "fair/SeedSource.h"
#include "multiplayer/HostListPopup.h"
#include "multiplayer/LanRoom.h"
#include "multiplayer/Overloaded.h"
#include "multiplayer/RecordText.h"
#include "multiplayer/ServerButton.h"
#include "multiplayer/WifiUIController.h"
#include "presentation/BasicPopup.h"
#include "social/ChatLine.h"
#include "social/GiftRules.h"
#include "table/CardManager.h"
#include "table/FairRoundCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace multiplayer {

namespace {

constexpr double kWaitBeforeBetting = 4.0;  // seconds from the round's start to betting
constexpr double kBettingWindow = 10.0;
constexpr double kInsuranceWindow = 6.0;
// Multiplied by the number of seats dealt in: three seats add 1.8 seconds to the first timer of
// the round.
constexpr double kDealSecondsPerSeat = 0.6;
// The next round's wait before betting follows this pause, so betting opens 6 + 4 = 10 seconds
// after a round ends.
constexpr double kPauseAfterRound = 6.0;
// Rounds a round settled while its seat's phone was gone is kept for the phone's return.
constexpr int kRoundsHeld = 1000;
// Betting windows in a row that a seated player may let pass before it is stood up.
constexpr int kIdleWindowsAllowed = 3;

// The value rule of a deck index: ace 11, picture cards 10.
int CardValue(int index) {
  // Card ids start at 1 with 13 to a suit, so the last card of a suit leaves remainder 0 and is
  // passed on as 13. Id 26 gives 13, a picture card; id 14 gives 1, an ace.
  return table::CardManager::CalCulateCardValue(index % 13 == 0 ? 13 : index % 13);
}

// The hand's best total: aces count 11 until that would go over 21.
int HandValue(const std::vector<int>& cards) {
  int total = 0;
  int softAces = 0;
  for (int card : cards) {
    total += CardValue(card);
    softAces += CardValue(card) == 11 ? 1 : 0;
  }
  // Two aces and a nine start at 31 with two soft aces; one step brings them to 21 and the loop
  // stops with one ace still at 11.
  while (total > 21 && softAces > 0) {
    total -= 10;
    --softAces;
  }
  return total;
}

// A hand takes no more cards once it reaches 21, goes over or holds five cards.
bool HandIsOver(const std::vector<int>& cards) {
  return HandValue(cards) >= 21 || cards.size() >= 5;
}

// The hand code of a hand: 0 for a single hand, 1 and 2 after a split.
int HandCode(std::size_t hands, int current) { return hands < 2 ? 0 : current + 1; }

}  // namespace

// ---- Roles ----------------------------------------------------------------------------

void WifiNetworkManager::Host(net::Hub& hub, core::LevelData limits) {
  // Exactly one of hub_ and link_ is set while in a room, and the rest of the class tells host
  // from joined phone by which one it is.
  hub_ = &hub;
  link_ = nullptr;
  limits_ = limits;
  roundCheck_.SetOwnClientSeed(fair::NewClientSeed(GetEngine()));
  ConnectedUsers.clear();
  heldRounds_.clear();
  for (int seat = 0; seat < kSeats; ++seat) {
    AllPlayers[seat] = UserProperties{};
    // A seat's record carries its own index, so each time a record is blanked its SeatID has to be
    // put back.
    AllPlayers[seat].SeatID = seat;
  }
  // The callbacks hold `this`, so the hub must not report once this object is gone; OnDestroy
  // stops it through Logout.
  hub.Start({[this](net::PeerId peer, std::string_view address) { OnJoined(peer, address); },
             [this](net::PeerId peer, std::string_view text) { OnReceived(peer, text); },
             [this](net::PeerId peer, std::string_view reason) { OnLeft(peer, reason); }});
}

void WifiNetworkManager::Join(net::Link& link, UserProperties announcement) {
  link_ = &link;
  hub_ = nullptr;
  // Kept in a member because it is sent from the open callback, after this call may have returned.
  // It is the first thing the host accepts from a phone.
  announcement_ = std::move(announcement);
  roundCheck_.SetOwnClientSeed(fair::NewClientSeed(GetEngine()));
  link.Open({[this] { SendToHost(announcement_); },
             [this](std::string_view text) {
               // Text that cannot be read as a record is logged and dropped; the connection stays
               // up.
               ReadResult read = ReadRecord(text);
               if (!read.record) {
                 engine::Log().warn("refused a message from the host: {}", read.refusal);
               } else {
                 Receive(std::move(*read.record));
               }
             },
             [this](std::string_view reason) {
               engine::Log().warn("lost the connection to the host: {}", reason);
               // The link is forgotten before anything else can be sent on it. The closing is put
               // at the end of the inbox, so the table first gets the records that arrived before
               // the break.
               link_ = nullptr;
               tableInbox_.emplace_back(RoomClosed{});
             }});
}

void WifiNetworkManager::AttachTable(TableReceiver table) {
  table_ = std::move(table);
  // The host's phone plays in its own room as an ordinary user. The check keeps a table attached
  // later from announcing it twice, which Announce would refuse.
  if (hub_ != nullptr && !ConnectedUsers.contains(kHostPhone)) {
    Announce(kHostPhone, GetUserProperties());
  }
}

void WifiNetworkManager::Poll() {
  if (hub_ != nullptr) {
    hub_->Poll();
  } else if (link_ != nullptr) {
    link_->Poll();
  }
  // Delivery runs whatever the role is now, so the RoomClosed queued by a lost link still reaches
  // the table although link_ is already null.
  DeliverToTable();
}

// The round's check hears every record in the host's order, as it arrives; the table is
// handed it later.
void WifiNetworkManager::Receive(AnyRecord record) {
  roundCheck_.Hear(record);
  tableInbox_.push_back(std::move(record));
}

// The table hears the host after the call that spoke returns, so what it does in answer
// never overtakes what the other phones hear.
void WifiNetworkManager::DeliverToTable() {
  // Records stay in the inbox until a table is attached. What the table's answers add goes to the
  // back and is handed over in this same loop.
  while (!tableInbox_.empty() && table_) {
    const AnyRecord record = std::move(tableInbox_.front());
    tableInbox_.pop_front();
    table_(record);
  }
}

void WifiNetworkManager::Logout() {
  // The pending calls of the round go first, so that none of them runs in a room that is already
  // closed.
  CancelInvoke();
  phase_ = Phase::Idle;
  if (hub_ != nullptr) {
    // The other phones have to be told while the hub still runs. This phone is left out because it
    // is the one leaving.
    Broadcast(RoomClosed{}, kHostPhone);
    hub_->Stop();
    hub_ = nullptr;
  }
  if (link_ != nullptr) {
    // Clearing both pointers makes a second Logout, such as the one from OnDestroy, pass without
    // effect, and SendToHost then does nothing.
    link_->Close();
    link_ = nullptr;
  }
}

void WifiNetworkManager::OnDestroy() { Logout(); }

// ---- Delivery -------------------------------------------------------------------------

void WifiNetworkManager::SendTo(net::PeerId peer, const AnyRecord& record) {
  if (peer == kHostPhone) {
    // The host's own copy is never turned into text; it takes the path a joined phone's records
    // take after they are read.
    Receive(record);
  } else if (hub_ != nullptr) {
    hub_->Send(peer, std::visit([](const auto& held) { return WriteRecord(held); }, record));
  }
}

void WifiNetworkManager::Broadcast(const AnyRecord& record, net::PeerId except) {
  std::string text;
  // Only announced phones are in this map, so one that has connected but not introduced itself
  // hears nothing. The host's copy is merely queued, which keeps its table from changing the map
  // during the loop.
  for (const auto& [peer, user] : ConnectedUsers) {
    if (peer == except) {
      continue;
    }
    if (peer == kHostPhone) {
      SendTo(peer, record);
      continue;
    }
    // The text is written when the first remote phone is reached and then shared, so a record is
    // converted once however many phones there are, and not at all when the host is alone.
    if (text.empty()) {
      text = std::visit([](const auto& held) { return WriteRecord(held); }, record);
    }
    if (hub_ != nullptr) {
      hub_->Send(peer, text);
    }
  }
}

void WifiNetworkManager::SendToHost(const AnyRecord& record) {
  if (hub_ != nullptr) {
    // The host's own player goes through the same checks as the others, so a move out of turn is
    // refused here too.
    Submit(kHostPhone, record);
  } else if (link_ != nullptr) {
    link_->Send(std::visit([](const auto& held) { return WriteRecord(held); }, record));
  }
}

void WifiNetworkManager::Refuse(net::PeerId from, std::string_view record,
                                std::string_view reason) const {
  engine::Log().warn("the host refused {} from phone {}: {}", record, from, reason);
  // The transport tells the phone and counts it against it.
  if (hub_ != nullptr && from != kHostPhone) {
    hub_->Refused(from, fmt::format("{}: {}", record, reason));
  }
}

// ---- What the transport reports -------------------------------------------------------

void WifiNetworkManager::OnJoined(net::PeerId peer, std::string_view address) {
  // The address is kept for the announcement. Until that comes, the phone is no user: Submit
  // refuses its other records.
  addresses_[peer] = std::string(address);
}

void WifiNetworkManager::OnReceived(net::PeerId peer, std::string_view text) {
  ReadResult read = ReadRecord(text);
  if (!read.record) {
    Refuse(peer, "a message", read.refusal);
    return;
  }
  Submit(peer, *read.record);
}

void WifiNetworkManager::OnLeft(net::PeerId peer, std::string_view reason) {
  engine::Log().info("phone {} left the table: {}", peer, reason);
  socialPace_.Forget(peer);
  // The phone is removed before anything is broadcast below, so nothing more is sent to it.
  // seatHolders_ still names it, which is how its seat is found next.
  ConnectedUsers.erase(peer);
  addresses_.erase(peer);
  const int seat = SeatOf(peer);
  if (seat < 0) {
    return;
  }
  // Remembered so that GiveSeatBack can return the seat if the phone comes back under the same id.
  lastSeats_[peer] = seat;
  plays_[seat].answeredInsurance = true;
  // A seat counts as dealt in only while a round runs and it is on that round's list; one that sat
  // down during the round is given up at once.
  const bool dealtIn = GameStarted == 1 &&
                       std::find(ActivePlayersSeatsID.begin(), ActivePlayersSeatsID.end(), seat) !=
                           ActivePlayersSeatsID.end();
  if (dealtIn) {
    engine::Log().info("seat {} is held until the round ends", seat);
    // The holder's id stays on the seat, which keeps others from sitting there and lets the same
    // phone take up the hand again. The other phones are told nothing yet.
    away_[seat] = true;
  } else {
    EjectSeat(seat);
  }
  if (phase_ == Phase::Turns && turnSeat_ == seat) {
    // The others need not wait out the turn of a phone that is gone.
    ScheduleChangeTurn(0.0);
  }
}

void WifiNetworkManager::EjectSeat(int seat) {
  away_[seat] = false;
  seatHolders_[seat] = 0;
  AllPlayers[seat].PlayerSittedStatus = 0;
  if (std::find(EjectedSeats.begin(), EjectedSeats.end(), seat) == EjectedSeats.end()) {
    EjectedSeats.push_back(seat);
  }
  Broadcast(PlayerEjected{.SeatID = seat});
}

void WifiNetworkManager::EjectAwaySeats() {
  for (int seat = 0; seat < kSeats; ++seat) {
    if (away_[seat]) {
      EjectSeat(seat);
    }
  }
}

// A room without a table of its own (a server room) never settles what it holds, and a phone
// may never come back: a held round goes after far more rounds than a resume grace lasts.
void WifiNetworkManager::HoldAwayRounds() {
  // Measured in rounds dealt: a settlement of round 5 is still kept at round 1005 and dropped at
  // round 1006.
  std::erase_if(heldRounds_, [this](const HeldRound& held) {
    return tableRound_ - held.settlement.TableRound > kRoundsHeld;
  });
  if (!table_) {
    return;  // no table of this phone settles the round
  }
  for (int seat = 0; seat < kSeats; ++seat) {
    if (away_[seat]) {
      // Bet leaves CoinBalence as it is, so the balance noted here still includes the round's
      // stake. Stake and payout are filled in later by NoteTableSettled.
      heldRounds_.push_back({.peer = seatHolders_[seat],
                             .settlement = {.TableRound = tableRound_,
                                            .SeatID = seat,
                                            .BalanceBefore = AllPlayers[seat].CoinBalence}});
    }
  }
}

void WifiNetworkManager::NoteTableSettled(std::optional<int> tableRound,
                                          const std::vector<table::HandHistory::SeatMoney>& seats) {
  // The phones are collected first and served after the loop, because GiveSeatBack erases entries
  // from heldRounds_ and would upset the iteration.
  std::vector<net::PeerId> settledFor;
  for (HeldRound& held : heldRounds_) {
    const auto money = std::find_if(seats.begin(), seats.end(), [&](const auto& seat) {
      return seat.seat == held.settlement.SeatID;
    });
    // A report without a round number settles nothing, since an empty optional differs from every
    // number. An entry already settled keeps its first figures.
    if (held.settled || tableRound != held.settlement.TableRound || money == seats.end()) {
      continue;
    }
    held.settled = true;
    held.settlement.Stake = money->stake;
    held.settlement.Payout = money->payout;
    settledFor.push_back(held.peer);
  }
  for (const net::PeerId peer : settledFor) {
    // A phone that is still away keeps its settled entry, and its next announcement brings it here
    // again.
    if (ConnectedUsers.contains(peer)) {
      GiveSeatBack(peer);
    }
  }
}

// Settled entries count as well until they are sent, so the answer turns false only when
// SettleAwayRounds has delivered them all.
bool WifiNetworkManager::AwaitsSettlement(net::PeerId peer) const {
  return std::any_of(heldRounds_.begin(), heldRounds_.end(),
                     [peer](const HeldRound& held) { return held.peer == peer; });
}

// Each settlement goes once, to the phone while it is in the room.
void WifiNetworkManager::SettleAwayRounds(net::PeerId peer) {
  if (!ConnectedUsers.contains(peer)) {
    return;
  }
  // Sending and removing happen in one pass: the predicate runs once for each entry, and returning
  // true drops the one just sent.
  std::erase_if(heldRounds_, [&](const HeldRound& held) {
    if (held.peer != peer || !held.settled) {
      return false;
    }
    engine::Log().info("phone {} is paid {} of its stake {} in round {}, settled while it was gone",
                       peer, held.settlement.Payout, held.settlement.Stake,
                       held.settlement.TableRound);
    SendTo(peer, held.settlement);
    return true;
  });
}

// A phone owed the settlement of a round it was gone for sits again only once it has it, so
// that it is paid between rounds, never into a bet of the next.
void WifiNetworkManager::GiveSeatBack(net::PeerId peer) {
  SettleAwayRounds(peer);
  // The last seat is left in lastSeats_ on this path, so the call made after the settlement can
  // still find it.
  if (AwaitsSettlement(peer)) {
    return;
  }
  const auto last = lastSeats_.find(peer);
  if (last == lastSeats_.end()) {
    return;
  }
  const int seat = last->second;
  // The claim is used up here whether or not the seat can be given back; if someone else has it by
  // now, the phone chooses a seat like any newcomer.
  lastSeats_.erase(last);
  // The round the phone left is still running and the seat is still its own. The others never saw
  // it leave, so only the phone itself is told.
  if (away_[seat] && seatHolders_[seat] == peer) {
    engine::Log().info("phone {} is back at seat {} in the running round", peer, seat);
    away_[seat] = false;
    // The snapshot shows the seat as anyone's: a phone back as a fresh table learns it is its own.
    SeatTaken yours = SeatTakenAt(seat);
    yours.Yours = 1;
    SendTo(peer, yours);
    return;
  }
  // The seat was given up but nobody has taken it. Sitting down again goes through Sit, so all
  // phones hear of it.
  if (seatHolders_[seat] == 0 && AllPlayers[seat].PlayerSittedStatus == 0) {
    engine::Log().info("phone {} is back and takes seat {} again", peer, seat);
    Sit(peer, WifiSeatData{.SeatID = seat});
  }
}

// ---- Judging what a phone sent --------------------------------------------------------

void WifiNetworkManager::Submit(net::PeerId from, const AnyRecord& record) {
  if (hub_ == nullptr) {
    return;
  }
  const std::string_view name = RecordName(record);
  // Apart from its announcement, nothing is taken from a phone that is not yet a user.
  if (!std::holds_alternative<UserProperties>(record) && !ConnectedUsers.contains(from)) {
    Refuse(from, name, "the phone has not announced itself");
    return;
  }
  // The seat comes from the host's own list and not from the record, so a phone can act for no
  // seat but its own. The methods below write this number over whatever SeatID the phone sent.
  const int seat = SeatOf(from);
  // These four make sense without a seat. Sit, Stood and Balance look at the sender's seat
  // themselves.
  const bool needsSeat = !std::holds_alternative<UserProperties>(record) &&
                         !std::holds_alternative<WifiSeatData>(record) &&
                         !std::holds_alternative<WifiStoodData>(record) &&
                         !std::holds_alternative<WifiBalenceData>(record);
  if (needsSeat && seat < 0) {
    Refuse(from, name, "the phone holds no seat");
    return;
  }
  std::visit(Overloaded{
                 [&](const UserProperties& user) { Announce(from, user); },
                 [&](const WifiSeatData& request) { Sit(from, request); },
                 [&](const WifiBetData& bet) { Bet(from, seat, bet); },
                 [&](const WifiHitData& hit) { Hit(from, seat, hit); },
                 [&](const WifiDoubleData& doubled) { Double(from, seat, doubled); },
                 [&](const WifiSplitData& split) { Split(from, seat, split); },
                 [&](const WifiStandData& stand) { Stand(from, seat, stand); },
                 [&](const WifiStoodData& stood) { Stood(from, seat, stood); },
                 [&](const InsurenceData& answer) { Insure(from, seat, answer); },
                 [&](const ClientSeedData& seed) { TakeClientSeed(from, seat, seed); },
                 [&](const WifiBalenceData& report) { Balance(from, report); },
                 [&](const WifiChatData& chat) { Chat(from, seat, chat); },
                 [&](const WifiEmotionData& emotion) { Emotion(from, seat, emotion); },
                 [&](const WifiGiftData& gift) { Gift(from, seat, gift); },
                 [&](const auto&) { Refuse(from, name, "phones do not send it"); },
             },
             record);
}

int WifiNetworkManager::SeatOf(net::PeerId peer) const {
  // A free seat holds 0, so 0 can never be a phone's id: looking it up would find the first free
  // seat.
  const auto found = std::find(seatHolders_.begin(), seatHolders_.end(), peer);
  return found == seatHolders_.end() ? -1 : static_cast<int>(found - seatHolders_.begin());
}

bool WifiNetworkManager::HoldsTurn(int seat) const {
  // turnSeat_ stays on a seat until the scheduled ChangeTurn runs, so the finished flag is what
  // stops further moves in the time between.
  return phase_ == Phase::Turns && turnSeat_ == seat && !plays_[seat].finished;
}

void WifiNetworkManager::Announce(net::PeerId from, UserProperties announced) {
  if (ConnectedUsers.contains(from)) {
    Refuse(from, "UserProperties", "the phone has announced itself already");
    return;
  }
  // The address is the one the transport reported, whatever the phone wrote into its announcement.
  // The host's own phone has none.
  announced.IPAddress = from == kHostPhone ? std::string() : addresses_[from];
  // Everything that belongs to a seat in play is wiped, so a phone cannot bring along a bet, cards
  // or an insurance; the name, balance, picture and game counts remain.
  announced.PlayerSittedStatus = 0;
  announced.PlayerActiveStatus = 0;
  announced.BetAmount = 0;
  announced.CardsIndexs.clear();
  announced.CardsIndexs1.clear();
  announced.CardsIndexs2.clear();
  announced.DoubledHands.clear();
  announced.Insured = 0;
  ConnectedUsers[from] = announced;
  // The snapshot goes first, so the phone has its table filled before GiveSeatBack sends it a
  // settlement or a seat.
  SendTo(from, Snapshot(from));
  GiveSeatBack(from);
}

void WifiNetworkManager::Sit(net::PeerId from, const WifiSeatData& request) {
  if (SeatOf(from) >= 0) {
    Refuse(from, "WifiSeatData", "the phone holds a seat already");
    return;
  }
  // Taking another seat must not get round the wait for the settlement; the balance the seat would
  // start with lacks that round's result.
  if (AwaitsSettlement(from)) {
    Refuse(from, "WifiSeatData", "the round the phone was gone for is not settled yet");
    return;
  }
  const int seat = request.SeatID;
  if (AllPlayers[seat].PlayerSittedStatus != 0 || seatHolders_[seat] != 0) {
    Refuse(from, "WifiSeatData", "the seat is taken");
    return;
  }
  const UserProperties& user = ConnectedUsers[from];
  // The user's entry also follows the balances reported while standing, so the seat starts from
  // the latest one the host heard.
  AllPlayers[seat] = user;
  AllPlayers[seat].SeatID = seat;
  AllPlayers[seat].PlayerExistance = 1;
  AllPlayers[seat].PlayerSittedStatus = 1;
  seatHolders_[seat] = from;
  // Whoever held this seat before loses the claim to it, and so does the one sitting down now.
  std::erase_if(lastSeats_, [seat](const auto& entry) { return entry.second == seat; });
  plays_[seat] = SeatPlay{};
  // A newcomer is marked finished until it bets, so it cannot act in a round it was not dealt
  // into.
  plays_[seat].finished = true;
  missedWindows_[seat] = 0;
  SeatTaken taken = SeatTakenAt(seat);
  // The same record goes out twice: to the others as a stranger's seat, then to the sender marked
  // as its own.
  Broadcast(taken, from);
  taken.Yours = 1;
  SendTo(from, taken);
}

SeatTaken WifiNetworkManager::SeatTakenAt(int seat) const {
  const UserProperties& user = AllPlayers[seat];
  return {.SeatID = seat,
          .Name = user.Name,
          .ImageUrl = user.ImageUrl,
          .CoinBalence = user.CoinBalence,
          .TotalGames = user.TotalGames,
          .TotalWin = user.TotalWin};
}

void WifiNetworkManager::Bet(net::PeerId from, int seat, const WifiBetData& bet) {
  if (phase_ != Phase::Betting) {
    Refuse(from, "WifiBetData", "betting is closed");
    return;
  }
  UserProperties& record = AllPlayers[seat];
  if (record.PlayerActiveStatus != 0) {
    Refuse(from, "WifiBetData", "the seat has bet this round");
    return;
  }
  if (bet.BetAmount < limits_.MinimumBetAmount || bet.BetAmount > limits_.MaximumBetAmount) {
    Refuse(from, "WifiBetData", "the bet is outside the table's limits");
    return;
  }
  // Compared with the balance the host last heard, not with the one in the bet record.
  if (bet.BetAmount > record.CoinBalence) {
    Refuse(from, "WifiBetData", "the bet is more than the seat's balance");
    return;
  }
  record.PlayerActiveStatus = 1;
  record.BetAmount = bet.BetAmount;
  // A fresh state clears the finished flag left by Sit or the last round's end.
  plays_[seat] = SeatPlay{};
  // The running total of what the seat has at risk; a double or a split adds BetAmount again, and
  // Gift treats the sum as not spendable.
  plays_[seat].committed = bet.BetAmount;
  WifiBetData relayed = bet;
  relayed.SeatID = seat;
  // The host works out the balance the others see: 1000 with a bet of 100 is relayed as 900,
  // whatever the phone reported. The seat's own record keeps 1000.
  relayed.Balence = record.CoinBalence - bet.BetAmount;
  relayed.IPAddress = record.IPAddress;
  Broadcast(relayed, from);
}

void WifiNetworkManager::TakeClientSeed(net::PeerId from, int seat, const ClientSeedData& seed) {
  // The commitment to the server seed went out when betting opened, and the pool is drawn when it
  // closes, so a seed counts only in between.
  if (phase_ != Phase::Betting) {
    Refuse(from, "ClientSeedData", "betting is closed");
    return;
  }
  if (!fair::IsValidClientSeed(seed.Seed)) {
    Refuse(from, "ClientSeedData", "a client seed is 1 to 64 letters, digits, - or _");
    return;
  }
  // A later seed replaces an earlier one. The seeds of seats that do not bet are left out when the
  // pool is drawn.
  clientSeeds_[seat] = seed.Seed;
}

void WifiNetworkManager::Balance(net::PeerId from, const WifiBalenceData& report) {
  const int seat = SeatOf(from);
  // During betting a seat may correct its balance only until it has bet; after that the bet was
  // checked against it. A phone without a seat may report at any time.
  const bool betweenRounds =
      phase_ == Phase::Idle || phase_ == Phase::Waiting || phase_ == Phase::Finished ||
      (phase_ == Phase::Betting && seat >= 0 && AllPlayers[seat].PlayerActiveStatus == 0);
  if (seat >= 0 && !betweenRounds) {
    Refuse(from, "WifiBalenceData", "a round is in play");
    return;
  }
  // Both copies are kept in step: the user's entry supplies the next seat it takes, the seat's
  // record is what bets are checked against.
  ConnectedUsers[from].CoinBalence = report.Balence;
  if (seat >= 0) {
    AllPlayers[seat].CoinBalence = report.Balence;
  }
}

bool WifiNetworkManager::KeepsPace(net::PeerId from, std::string_view record) {
  // Chat lines, emotions and gifts draw on one allowance per phone, measured in game time.
  if (socialPace_.Allow(from, GetEngine().GetClock().Time())) {
    return true;
  }
  Refuse(from, record, "the phone sends faster than the table relays");
  return false;
}

// The sender showed its own line already; the others get it under the seat's name, cleaned.
void WifiNetworkManager::Chat(net::PeerId from, int seat, WifiChatData chat) {
  if (!KeepsPace(from, "WifiChatData")) {
    return;
  }
  std::optional<std::string> line = social::RelayableChatLine(chat.Content, AllPlayers[seat].Name);
  if (!line) {
    Refuse(from, "WifiChatData", "the line does not carry the seat's name");
    return;
  }
  chat.Content = std::move(*line);
  // The host's phone never came through the transport, so the lookup gives it an empty address.
  chat.IPAddress = addresses_[from];
  Broadcast(chat, from);
}

void WifiNetworkManager::Emotion(net::PeerId from, int seat, WifiEmotionData emotion) {
  if (!KeepsPace(from, "WifiEmotionData")) {
    return;
  }
  emotion.SeatID = seat;
  emotion.IPAddress = addresses_[from];
  Broadcast(emotion, from);
}

// An accepted gift reaches every phone, the sender's too: each shows it and takes the price
// off the sender's balance, the sender's phone from its stored balance. A refused one reaches
// none. What the seat has staked this round is not there to pay with.
void WifiNetworkManager::Gift(net::PeerId from, int seat, WifiGiftData gift) {
  if (!KeepsPace(from, "WifiGiftData")) {
    return;
  }
  UserProperties& sender = AllPlayers[seat];
  // With a balance of 500 and a bet of 200 that was doubled, 400 is committed and 100 is left for
  // a gift. The balance itself is not lowered during the round, so the stake has to be taken off
  // here.
  const long long staked = sender.PlayerActiveStatus != 0 ? plays_[seat].committed : 0;
  const int available = static_cast<int>(std::max(0LL, sender.CoinBalence - staked));
  std::optional<std::string> refusal =
      social::GiftRefusal(seat, gift.Receiver_id, gift.GiftID, social::kGiftCount, available);
  // The receiver's number is used as an index only when GiftRefusal has raised no objection to the
  // gift.
  if (!refusal && AllPlayers[gift.Receiver_id].PlayerSittedStatus == 0) {
    refusal = "the receiving seat is empty";
  }
  if (refusal) {
    Refuse(from, "WifiGiftData", *refusal);
    return;
  }
  sender.CoinBalence -= social::kGiftPrice;
  // The user's entry is lowered too, or the price would come back when the player takes another
  // seat.
  ConnectedUsers[from].CoinBalence = sender.CoinBalence;
  gift.SeatID = seat;
  gift.IPAddress = addresses_[from];
  Broadcast(gift);
}

int WifiNetworkManager::TakeNextCard() {
  if (AllCardsIndexs.empty()) {
    ResettingPlayerCards();
  }
  // The front of the pool is the next card for every phone, so cards must leave it from this end
  // and one at a time.
  const int card = AllCardsIndexs.front();
  AllCardsIndexs.erase(AllCardsIndexs.begin());
  return card;
}

void WifiNetworkManager::Hit(net::PeerId from, int seat, WifiHitData hit) {
  SeatPlay& play = plays_[seat];
  if (!HoldsTurn(seat)) {
    Refuse(from, "WifiHitData", "it is not the seat's turn");
    return;
  }
  // This has to come before the name is compared, since it may change which hand counts as the one
  // in play.
  FollowHandTimer(play, hit.Action == "hit2");
  if (hit.Action != fmt::format("hit{}", HandCode(play.hands.size(), play.current))) {
    Refuse(from, "WifiHitData", "it names a hand not in play");
    return;
  }
  // The phone draws from its own copy of the pool and names the card it got. A different card
  // means the two pools no longer agree, so the hit is refused rather than corrected.
  if (AllCardsIndexs.empty() || hit.card != AllCardsIndexs.front()) {
    Refuse(from, "WifiHitData", "the card is not the next in the pool");
    return;
  }
  std::vector<int>& hand = play.hands[play.current];
  hand.push_back(TakeNextCard());
  // The card is kept twice: in the hand used for judging and in the seat's record, which a phone
  // that joins later is shown. The list depends on the hand in play, so it is picked before
  // FinishHand moves on.
  SeatHandCards(seat).push_back(hit.card);
  // The host decides whether the hand is over; the phone's own value is overwritten. A hit that
  // leaves the hand open does not restart the turn's timer.
  hit.TurnOver = HandIsOver(hand) ? 1 : 0;
  hit.SeatID = seat;
  hit.IPAddress = AllPlayers[seat].IPAddress;
  Broadcast(hit, from);
  if (hit.TurnOver == 1) {
    FinishHand(seat);
  }
}

void WifiNetworkManager::Double(net::PeerId from, int seat, WifiDoubleData doubled) {
  SeatPlay& play = plays_[seat];
  if (!HoldsTurn(seat)) {
    Refuse(from, "WifiDoubleData", "it is not the seat's turn");
    return;
  }
  FollowHandTimer(play, doubled.Action == "double2");
  const int code = HandCode(play.hands.size(), play.current);
  // A single hand is doubled by the bare word, while a hit on a single hand is named "hit0".
  if (doubled.Action != (code == 0 ? std::string("double") : fmt::format("double{}", code))) {
    Refuse(from, "WifiDoubleData", "it names a hand not in play");
    return;
  }
  std::vector<int>& hand = play.hands[play.current];
  if (hand.size() != 2 || play.doubled[play.current]) {
    Refuse(from, "WifiDoubleData", "only a hand of two cards doubles");
    return;
  }
  if (AllCardsIndexs.empty() || doubled.card != AllCardsIndexs.front()) {
    Refuse(from, "WifiDoubleData", "the card is not the next in the pool");
    return;
  }
  play.doubled[play.current] = true;
  // One more stake of the same size: a bet of 100 stands at 200 after a double, and at 300 if it
  // had been split first.
  play.committed += AllPlayers[seat].BetAmount;
  hand.push_back(TakeNextCard());
  SeatHandCards(seat).push_back(doubled.card);
  AllPlayers[seat].DoubledHands.push_back(play.current);
  doubled.SeatID = seat;
  doubled.IPAddress = AllPlayers[seat].IPAddress;
  Broadcast(doubled, from);
  // A doubled hand gets exactly one card, so it ends whatever its total.
  FinishHand(seat);
}

void WifiNetworkManager::Split(net::PeerId from, int seat, WifiSplitData split) {
  SeatPlay& play = plays_[seat];
  if (!HoldsTurn(seat)) {
    Refuse(from, "WifiSplitData", "it is not the seat's turn");
    return;
  }
  // Equal value is enough, not equal rank: ids 11 and 13 are different picture cards and split. A
  // single hand of two cards also means that nothing was drawn or split before.
  if (play.hands.size() != 1 || play.hands[0].size() != 2 ||
      CardValue(play.hands[0][0]) != CardValue(play.hands[0][1])) {
    Refuse(from, "WifiSplitData", "only a first pair splits, once");
    return;
  }
  if (AllCardsIndexs.size() < 2 || split.card1 != AllCardsIndexs[0] ||
      split.card2 != AllCardsIndexs[1]) {
    Refuse(from, "WifiSplitData", "the cards are not the next in the pool");
    return;
  }
  play.committed += AllPlayers[seat].BetAmount;
  const int moved = play.hands[0][1];
  play.hands[0].pop_back();
  // The new second hand takes the first card of the pool and the first hand the next one. Ids 8
  // and 21 with 5 and 30 on top become {8, 30} and {21, 5}. Every phone deals in this order, so
  // swapping the two draws would part the tables.
  play.hands.push_back({moved, TakeNextCard()});
  play.hands[0].push_back(TakeNextCard());
  // Each list is one hand's: the first hand got `card2`, the new second hand `card1`.
  AllPlayers[seat].CardsIndexs1.push_back(split.card2);
  AllPlayers[seat].CardsIndexs2.push_back(split.card1);
  split.SeatID = seat;
  split.IPAddress = AllPlayers[seat].IPAddress;
  Broadcast(split, from);

  const bool firstAt21 = HandValue(play.hands[0]) == 21;
  const bool secondAt21 = HandValue(play.hands[1]) == 21;
  CancelInvoke(&WifiNetworkManager::ChangeTurn);
  // Neither hand can take a card, so the turn is over at once.
  if (firstAt21 && secondAt21) {
    play.finished = true;
    ScheduleChangeTurn(0.0);
  } else if (firstAt21) {
    // The first hand is complete at 21, so play starts on the second, which gets one hand's time.
    play.current = 1;
    ScheduleChangeTurn(TurnDelay);
  } else {
    // The first hand is in play. If the second is already at 21, one hand's time is enough;
    // otherwise both get theirs, 40 seconds in all with a TurnDelay of 20.
    ScheduleChangeTurn(secondAt21 ? TurnDelay : 2.0 * TurnDelay);
  }
}

void WifiNetworkManager::Stand(net::PeerId from, int seat, WifiStandData stand) {
  SeatPlay& play = plays_[seat];
  if (!HoldsTurn(seat)) {
    Refuse(from, "WifiStandData", "it is not the seat's turn");
    return;
  }
  const bool split = play.hands.size() == 2;
  FollowHandTimer(play, stand.action == "Stand2");
  // An empty action stands without naming a hand; "Stand1" and "Stand2" name one and are accepted
  // only after a split.
  const bool handEnds = !stand.action.empty();
  if (handEnds && (!split || stand.action != fmt::format("Stand{}", play.current + 1))) {
    Refuse(from, "WifiStandData", "it names a hand not in play");
    return;
  }
  stand.SeatID = seat;
  stand.IPAddress = AllPlayers[seat].IPAddress;
  Broadcast(stand, from);
  if (!handEnds || play.current == 1) {
    play.finished = true;
    ScheduleChangeTurn(0.0);
  } else {
    // The second hand gets a full time of its own, counted from this stand.
    play.current = 1;
    ScheduleChangeTurn(TurnDelay);
  }
}

// After a split the phone gives the first hand a time of its own and then moves play to the
// second by itself; a move on the second hand while the host still counts the first one in
// play follows that switch.
void WifiNetworkManager::FollowHandTimer(SeatPlay& play, bool namesSecondHand) {
  // Play moves forward only: once the second hand is in play, a late move on the first is refused
  // by the caller's check of the name.
  if (namesSecondHand && play.hands.size() == 2 && play.current == 0) {
    play.current = 1;
  }
}

// Where the seat's record keeps the cards of its hand in play: the dealt cards' list for a
// single hand, after a split the list of that hand.
std::vector<int>& WifiNetworkManager::SeatHandCards(int seat) {
  UserProperties& record = AllPlayers[seat];
  if (plays_[seat].hands.size() < 2) {
    return record.CardsIndexs;
  }
  return plays_[seat].current == 0 ? record.CardsIndexs1 : record.CardsIndexs2;
}

void WifiNetworkManager::FinishHand(int seat) {
  SeatPlay& play = plays_[seat];
  if (play.hands.size() == 2 && play.current == 0) {
    play.current = 1;
    // A second hand that reached 21 at the split has nothing left to decide, so the turn ends
    // without giving it time.
    if (!HandIsOver(play.hands[1])) {
      ScheduleChangeTurn(TurnDelay);
      return;
    }
  }
  play.finished = true;
  ScheduleChangeTurn(0.0);
}

void WifiNetworkManager::Stood(net::PeerId from, int seat, WifiStoodData stood) {
  if (seat < 0) {
    // The phone heard that the host stood it up and says so again: nothing is left to do.
    engine::Log().debug("phone {} left a seat it no longer holds", from);
    return;
  }
  // A seat with a stake in a running round cannot be left. Before the deal it can, and one that
  // sat out the round may leave at any time.
  if (GameStarted == 1 && AllPlayers[seat].PlayerActiveStatus == 1) {
    Refuse(from, "WifiStoodData", "the seat's hand is in play");
    return;
  }
  seatHolders_[seat] = 0;
  AllPlayers[seat] = UserProperties{};
  AllPlayers[seat].SeatID = seat;
  stood.SeatID = seat;
  // Read after the seat is cleared, which is fine because addresses are kept by phone and not by
  // seat.
  stood.IPAddress = from == kHostPhone ? std::string() : addresses_[from];
  Broadcast(stood, from);
}

void WifiNetworkManager::Insure(net::PeerId from, int seat, const InsurenceData& answer) {
  SeatPlay& play = plays_[seat];
  if (phase_ != Phase::Insurance || AllPlayers[seat].PlayerActiveStatus == 0) {
    Refuse(from, "InsurenceData", "no insurance is offered to the seat");
    return;
  }
  if (play.answeredInsurance) {
    Refuse(from, "InsurenceData", "the seat has answered already");
    return;
  }
  // A no is an answer too: it cannot be changed to a yes later, and the other phones are not told
  // of it.
  play.answeredInsurance = true;
  if (answer.InsurenceStatus == 0) {
    return;
  }
  // Every table books what the seat's balance covers of the half bet, alike on every phone.
  AllPlayers[seat].Insured = 1;
  Broadcast(InsuranceTaken{.SeatID = seat}, from);
}

// ---- The round loop -------------------------------------------------------------------

void WifiNetworkManager::ResettingPlayerCards() {
  AllCardsIndexs.clear();
  AllCardsIndexs.reserve(kCardsInPool);
  // The pool is whole decks laid out in plain order, ids 1 to 52 for each. The order of play comes
  // from DrawPoolBySeeds, which replaces this list before a deal.
  for (int deck = 0; deck < kCardsInPool / 52; ++deck) {
    for (int card = 1; card <= 52; ++card) {
      AllCardsIndexs.push_back(card);
    }
  }
}

void WifiNetworkManager::OpenFairRound() {
  // Runs once per round, before betting opens. A betting window that passes without bets opens
  // again with the same seed, the same commitment and the client seeds already sent.
  serverSeed_ = fair::NewServerSeed(GetEngine());
  commit_ = fair::CommitmentOf(serverSeed_);
  clientSeeds_ = {};
  roundClientSeed_.clear();
}

// Put in the order the seeds draw it and then taken from the front: every phone that holds
// the pool draws the card the host expects, and the round can be proved card by card.
void WifiNetworkManager::DrawPoolBySeeds() {
  std::vector<std::string> seeds;
  // The seeds are joined in ascending seat order, since that is how the active list is built;
  // another order would give another joined seed and so another shoe.
  for (int seat : ActivePlayersSeatsID) {
    seeds.push_back(clientSeeds_[seat]);
  }
  roundClientSeed_ = fair::JoinClientSeeds(seeds);
  fair::FairShoe shoe(serverSeed_, roundClientSeed_);
  // Cards stacked beforehand are given to the shoe before its first draw and then forgotten, so
  // they shape a single round.
  if (!stacked_.empty()) {
    shoe.StackNextDraws(stacked_);
    stacked_.clear();
  }
  // The shoe returns 0 when it is empty, so afterwards Drawn() holds the whole pool in drawing
  // order.
  while (shoe.Draw() != 0) {
    // every id, in drawing order
  }
  AllCardsIndexs = shoe.Drawn();
}

void WifiNetworkManager::ResettingPlayerValues() {
  for (UserProperties& user : AllPlayers) {
    // This is what lets a seat bet again; Bet refuses a seat whose status is still set.
    user.PlayerActiveStatus = 0;
    user.CardsIndexs.clear();
  }
  CurrentTurnIndex = 0;
}

std::vector<int> WifiNetworkManager::GetRandomCardIndexes(int CardIndexCount) {
  std::vector<int> drawn;
  drawn.reserve(CardIndexCount);
  for (int index = 0; index < CardIndexCount; ++index) {
    // There is no chance involved at this point: the cards come off the front of the pool, whose
    // order the seeds have already fixed.
    drawn.push_back(TakeNextCard());
  }
  return drawn;
}

void WifiNetworkManager::GetCardIndexs(int SeatID, const std::vector<int>& Indexes) {
  // Stores the dealt hand in the seat's record, replacing what was there.
  AllPlayers[SeatID].CardsIndexs = Indexes;
}

bool WifiNetworkManager::CheckForBlackJack(int Seatid) const {
  const std::vector<int>& cards = AllPlayers[Seatid].CardsIndexs;
  // Only the first two cards count, so a hand that hits its way to 21 is no blackjack. After a
  // split the list still holds the old pair, and two cards of equal value never add up to 21.
  return cards.size() >= 2 && CardValue(cards[0]) + CardValue(cards[1]) == 21;
}

void WifiNetworkManager::ResetUserProperties(UserProperties& user) {
  // Clears what one round left on the seat. Name, balance, seat number and sitting status stay, so
  // the player keeps the seat; ResetPlayerSeat is the one that empties it.
  user.CardsIndexs.clear();
  user.CardsIndexs1.clear();
  user.CardsIndexs2.clear();
  user.DoubledHands.clear();
  user.Insured = 0;
  user.BetAmount = 0;
}

void WifiNetworkManager::ResetPlayerSeat(int ClosedSeatID) {
  AllPlayers[ClosedSeatID] = UserProperties{};
  AllPlayers[ClosedSeatID].SeatID = ClosedSeatID;
  seatHolders_[ClosedSeatID] = 0;
  away_[ClosedSeatID] = false;
  plays_[ClosedSeatID] = SeatPlay{};
}

void WifiNetworkManager::RemoveEjectedPlayerAndResetseats() {
  for (int seat : EjectedSeats) {
    ResetPlayerSeat(seat);
  }
  EjectedSeats.clear();
}

void WifiNetworkManager::StartGameTimer() {
  // Called directly or by the timer, it drops a start still pending, so one round cannot begin
  // twice.
  CancelInvoke(&WifiNetworkManager::StartGameTimer);
  ResettingPlayerCards();
  ResettingPlayerValues();
  // The commitment must exist before StartTimer opens betting, because BettingOpen carries it to
  // the phones.
  OpenFairRound();
  phase_ = Phase::Waiting;
  Invoke(&WifiNetworkManager::StartTimer, kWaitBeforeBetting);
}

void WifiNetworkManager::StartTimer() {
  CancelInvoke(&WifiNetworkManager::StartTimer);
  RemoveEjectedPlayerAndResetseats();
  // One method both opens and closes betting. The first call comes from the waiting phase, finds
  // no bets and opens a window that calls it again ten seconds later; that call deals if someone
  // has bet and opens another window if not. The phase is read before it changes, so the first
  // call is not counted as a missed window.
  const bool windowClosing = phase_ == Phase::Betting;
  ActivePlayersSeatsID.clear();
  for (int seat = 0; seat < kSeats; ++seat) {
    // A seat whose phone left after betting has no holder any more and is not dealt in.
    if (AllPlayers[seat].PlayerActiveStatus == 1 && seatHolders_[seat] != 0) {
      ActivePlayersSeatsID.push_back(seat);
    }
  }
  BankerGotBlackJack = false;
  if (windowClosing) {
    CountMissedWindows();
  }
  if (ActivePlayersSeatsID.empty()) {
    StandUpIdleSeats();  // no round is in play
    phase_ = Phase::Betting;
    Invoke(&WifiNetworkManager::StartTimer, kBettingWindow);
    // The number is one ahead because tableRound_ grows only at the deal; a window opened again
    // announces the same round.
    Broadcast(BettingOpen{.TableRound = tableRound_ + 1, .Commit = commit_});
    return;
  }

  GameStarted = 1;
  ++tableRound_;
  // The list of bettors has to be complete by now, since only their seeds go into the draw.
  DrawPoolBySeeds();
  // The banker's cards come off the pool first, then two for each active seat in ascending order.
  // A proof of the round relies on this order.
  CardsofBanker = GetRandomCardIndexes(kBankerCards);
  // Insurance is offered when the banker's first card is an ace, which is id 1, 14, 27 or 40.
  const bool insurance = CardsofBanker[0] % 13 == 1;
  // With an ace shown, a second card worth ten makes 21, as ids 14 and 12 do. Without the ace it
  // stays false, even for a ten followed by an ace.
  BankerGotBlackJack = insurance && 11 + CardValue(CardsofBanker[1]) == 21;
  std::array<std::vector<int>, kSeats> dealt{};
  for (int seat : ActivePlayersSeatsID) {
    GetCardIndexs(seat, GetRandomCardIndexes(2));
    dealt[seat] = AllPlayers[seat].CardsIndexs;
    plays_[seat].hands = {dealt[seat]};
    // Where nothing is offered the seat counts as having answered.
    plays_[seat].answeredInsurance = !insurance;
  }
  for (UserProperties& user : AllPlayers) {
    user.CardsIndexs1.clear();
    user.CardsIndexs2.clear();
    user.DoubledHands.clear();
    user.Insured = 0;
  }
  // A blackjack is finished at the deal: its seat may get the turn but takes no card.
  for (int seat : ActivePlayersSeatsID) {
    plays_[seat].finished = CheckForBlackJack(seat);
  }
  int firstToAct = ActivePlayersSeatsID.front();
  // This index points at the seat after the one about to act, so ChangeTurn can start from it
  // directly.
  CurrentTurnIndex = 1;
  const bool everyoneHasBlackJack =
      std::all_of(ActivePlayersSeatsID.begin(), ActivePlayersSeatsID.end(),
                  [this](int seat) { return CheckForBlackJack(seat); });
  if (everyoneHasBlackJack) {
    firstToAct = -1;
  } else if (CheckForBlackJack(firstToAct)) {
    plays_[firstToAct].finished = true;
    // Since not every seat has a blackjack, the list holds at least a second seat. With seats 1
    // and 3 dealt in and a blackjack at 1, seat 3 acts first and the index moves to 2.
    firstToAct = ActivePlayersSeatsID[CurrentTurnIndex];
    ++CurrentTurnIndex;
  }
  turnSeat_ = insurance ? -1 : firstToAct;
  phase_ = insurance ? Phase::Insurance : Phase::Turns;
  // When every seat has a blackjack there is nothing to wait for; the round ends at the bottom of
  // this method and no timer is needed.
  if (!everyoneHasBlackJack) {
    // The phones show the offer and the first turn once their deal is done.
    const double dealTime = kDealSecondsPerSeat * static_cast<double>(ActivePlayersSeatsID.size());
    if (insurance) {
      // With three seats dealt in, the offer runs 6 + 1.8 = 7.8 seconds from here.
      Invoke(&WifiNetworkManager::InsurenceTimeOut, kInsuranceWindow + dealTime);
    } else {
      ScheduleChangeTurn(TurnDelay + dealTime);
    }
  }
  // GameCards is what remains of the pool after the deal, so each phone's next card is the host's
  // next card.
  Broadcast(PlayersCardData{.GameCards = AllCardsIndexs,
                            .BankerCards = CardsofBanker,
                            .PlayerCards0 = dealt[0],
                            .PlayerCards1 = dealt[1],
                            .PlayerCards2 = dealt[2],
                            .PlayerCards3 = dealt[3],
                            .PlayerCards4 = dealt[4],
                            .InsurenceActive = insurance ? 1 : 0,
                            .Turn = firstToAct});
  if (everyoneHasBlackJack) {
    // Ending the round comes after the deal is broadcast, or the phones would hear the end of a
    // round whose cards they had not seen.
    WinningIshappening();
  }
}

// Passing at once still waits for the next pass of due calls, so that the record that
// finished the hand reaches every phone before the next turn does.
void WifiNetworkManager::ScheduleChangeTurn(double delay) {
  // At most one turn change is ever pending; a new delay replaces the old one instead of adding a
  // second call that would cut the next turn short.
  CancelInvoke(&WifiNetworkManager::ChangeTurn);
  Invoke(&WifiNetworkManager::ChangeTurn, delay);
}

void WifiNetworkManager::ChangeTurn() {
  CancelInvoke(&WifiNetworkManager::ChangeTurn);
  // A change left over from a round that has ended must not start a turn.
  if (phase_ != Phase::Turns) {
    return;
  }
  if (turnSeat_ >= 0) {
    // Reached by the time limit as well as after a last move, so a player who let the time run out
    // can no longer act.
    plays_[turnSeat_].finished = true;
  }
  const int activeSeats = static_cast<int>(ActivePlayersSeatsID.size());
  // A seat whose phone left cannot act: its hands stand as they are.
  while (CurrentTurnIndex < activeSeats &&
         (seatHolders_[ActivePlayersSeatsID[CurrentTurnIndex]] == 0 ||
          away_[ActivePlayersSeatsID[CurrentTurnIndex]])) {
    ++CurrentTurnIndex;
  }
  if (CurrentTurnIndex >= activeSeats) {
    WinningIshappening();
    return;
  }
  int seat = ActivePlayersSeatsID[CurrentTurnIndex];
  // A blackjack needs no decision, so the turn goes to the seat behind it, or the round ends if
  // there is none.
  if (CheckForBlackJack(seat)) {
    plays_[seat].finished = true;
    ++CurrentTurnIndex;
    if (CurrentTurnIndex >= activeSeats) {
      WinningIshappening();
      return;
    }
    seat = ActivePlayersSeatsID[CurrentTurnIndex];
  }
  turnSeat_ = seat;
  Broadcast(WifiTurnData{.SeatID = seat});
  // The index again points past the seat in turn, as it does after the deal.
  ++CurrentTurnIndex;
  // This is the time limit of the turn: unless a move finishes the seat earlier, the next call
  // takes the turn away.
  ScheduleChangeTurn(TurnDelay);
}

void WifiNetworkManager::InsurenceTimeOut() {
  CancelInvoke(&WifiNetworkManager::InsurenceTimeOut);
  if (phase_ != Phase::Insurance) {
    return;
  }
  // The deal left the index one past the first seat to act. With seats 0, 2 and 4 an index of 1
  // gives seat 0; if seat 0 had a blackjack, the index is 2 and gives seat 2.
  const int seatToAct = ActivePlayersSeatsID[CurrentTurnIndex - 1];
  for (SeatPlay& play : plays_) {
    // Closes the offer for those who did not answer.
    play.answeredInsurance = true;
  }
  Broadcast(WIfiInsurenceData{.SeatID = BankerGotBlackJack ? -1 : seatToAct});
  if (BankerGotBlackJack) {
    BankerGotBlackJack = false;
    // The banker's blackjack beats the need for turns: the phones have just heard seat -1, and the
    // round ends here.
    WinningIshappening();
    return;
  }
  phase_ = Phase::Turns;
  turnSeat_ = seatToAct;
  ScheduleChangeTurn(TurnDelay);
}

void WifiNetworkManager::WinningIshappening() {
  CancelInvoke(&WifiNetworkManager::ChangeTurn);
  CancelInvoke(&WifiNetworkManager::InsurenceTimeOut);
  // This needs the holders and balances of the seats that are away, so it must run before
  // EjectAwaySeats clears them.
  HoldAwayRounds();
  GameStarted = 0;
  CardsofBanker.clear();
  turnSeat_ = -1;
  phase_ = Phase::Finished;
  // The server seed is revealed only now, when no card of the round is left to draw; the phones
  // can check it against the commitment they got before betting. The record goes out before the
  // seats are cleared and ejected below.
  Broadcast(RoundFinished{.TableRound = tableRound_,
                          .ServerSeed = fair::ToHex(serverSeed_),
                          .ClientSeed = roundClientSeed_});
  Invoke(&WifiNetworkManager::StartGameTimer, kPauseAfterRound);
  for (int seat = 0; seat < kSeats; ++seat) {
    ResetUserProperties(AllPlayers[seat]);
    plays_[seat] = SeatPlay{};
    // Nobody can act until a new bet sets up the seat again.
    plays_[seat].finished = true;
  }
  EjectAwaySeats();
  // Seats held for absent phones are ejected and emptied in one go, so they are free before the
  // next betting.
  RemoveEjectedPlayerAndResetseats();
  // Players who reached the limit when this round was dealt were left alone while it ran and are
  // stood up now.
  StandUpIdleSeats();
}

void WifiNetworkManager::CountMissedWindows() {
  for (int seat = 0; seat < kSeats; ++seat) {
    if (seatHolders_[seat] == 0) {
      continue;
    }
    // Only windows missed in a row add up: two misses and then a bet bring the count back to 0.
    missedWindows_[seat] = AllPlayers[seat].PlayerActiveStatus == 1 ? 0 : missedWindows_[seat] + 1;
  }
}

// Frees the seats of players who let their betting windows pass; every phone hears it, the
// idle player's own too, whose table stands it up.
void WifiNetworkManager::StandUpIdleSeats() {
  for (int seat = 0; seat < kSeats; ++seat) {
    if (seatHolders_[seat] == 0 || missedWindows_[seat] < kIdleWindowsAllowed) {
      continue;
    }
    engine::Log().info("seat {} let {} betting windows pass and is stood up", seat,
                       missedWindows_[seat]);
    // The holder and the address are read first, because ResetPlayerSeat erases who held the seat.
    // The count of missed windows goes back to 0 when someone next sits down.
    const net::PeerId holder = seatHolders_[seat];
    const std::string address = holder == kHostPhone ? std::string() : addresses_[holder];
    ResetPlayerSeat(seat);
    Broadcast(WifiStoodData{.SeatID = seat, .IPAddress = address});
  }
}

ExistingPlayersData WifiNetworkManager::Snapshot(net::PeerId peer) const {
  ExistingPlayersData snapshot;
  for (int seat = 0; seat < kSeats; ++seat) {
    // Seats held for a phone that is away are included, so a newcomer sees their hands in the
    // running round.
    if (seatHolders_[seat] != 0) {
      snapshot.All_Players.push_back(AllPlayers[seat]);
    }
  }
  snapshot.BankerCards = CardsofBanker;
  snapshot.Turn = turnSeat_;
  snapshot.GameStarted = GameStarted;
  // Looked up with find because the method is const and operator[] would have to insert; a phone
  // without an address gets an empty text.
  const auto address = addresses_.find(peer);
  snapshot.JoinedPlayerIP = address == addresses_.end() ? std::string() : address->second;
  return snapshot;
}

// ---- The local player's actions ---------------------------------------------------------

UserProperties WifiNetworkManager::GetUserProperties() const {
  UserProperties user;
  user.Name = core::GameData::PlayerName.value_or("");
  user.CoinBalence = core::GameData::PlayerBalence;
  user.ImageUrl = core::GameData::ImgUrl.value_or("");
  user.TotalGames = core::GameData::NumberofGamesPlayed;
  user.TotalWin = core::GameData::PlayerWonCount;
  user.PlayerExistance = 1;
  return user;
}

// This is only a request: the seat is taken when the host answers with a SeatTaken marked as this
// phone's.
void WifiNetworkManager::PlayerTryToSit(int SeatID) { SendToHost(WifiSeatData{.SeatID = SeatID}); }

// The client seed sent is the one in the table's settings, the one the single-player table
// uses; a phone without a table keeps the one it made on entering.
void WifiNetworkManager::OnPlayerBet(int BetAmount, int PlayerBalence, int SeatID) {
  if (const auto* phone = GetEngine().SceneReference<table::FairRoundCheck>(); phone != nullptr) {
    roundCheck_.SetOwnClientSeed(phone->ClientSeed());
  }
  // The seed goes ahead of the bet, so an accepted bet does not enter the draw without its
  // player's seed.
  SendToHost(ClientSeedData{.Seed = roundCheck_.OwnClientSeed()});
  SendToHost(WifiBetData{.BetAmount = BetAmount, .Balence = PlayerBalence, .SeatID = SeatID});
}

void WifiNetworkManager::OnPlayerHit(const std::string& Action, int CardIdInDeck, int TurnStatus,
                                     int SeatID) {
  const WifiHitData hit{
      .card = CardIdInDeck, .TurnOver = TurnStatus, .Action = Action, .SeatID = SeatID};
  // The host relays a move to everyone except its sender, so this phone's check would never hear
  // of its own card unless told here. Doubles and splits do the same; a stand draws no card.
  roundCheck_.Hear(hit);
  SendToHost(hit);
}

void WifiNetworkManager::OnPlayerDouble(const std::string& Action, int CardIdInDeck, int SeatID) {
  const WifiDoubleData doubled{.Action = Action, .card = CardIdInDeck, .SeatID = SeatID};
  roundCheck_.Hear(doubled);
  SendToHost(doubled);
}

void WifiNetworkManager::OnPlayerSplit(int Card1, int Card2, int SeatID) {
  const WifiSplitData split{.card1 = Card1, .card2 = Card2, .SeatID = SeatID};
  roundCheck_.Hear(split);
  SendToHost(split);
}

void WifiNetworkManager::OnPlayerStand(int HandIndex, int SeatID) {
  // Hand indexes start at 0 and the names at 1, so index 0 is sent as "Stand1".
  SendToHost(WifiStandData{.action = fmt::format("Stand{}", HandIndex + 1), .SeatID = SeatID});
}

// With a single argument the number is the seat, not the hand, and the action stays empty.
void WifiNetworkManager::OnPlayerStand(int SeatID) { SendToHost(WifiStandData{.SeatID = SeatID}); }

void WifiNetworkManager::OnPlayerStood(int SeatID) { SendToHost(WifiStoodData{.SeatID = SeatID}); }

void WifiNetworkManager::SendInsurenceStatus(int insurenceStatus) {
  // Any value other than 0 is an acceptance and is sent as 1.
  SendToHost(
      InsurenceData{.action = insurenceStatus != 0 ? "insurance_accepted" : "insurance_rejected",
                    .InsurenceStatus = insurenceStatus != 0 ? 1 : 0});
}

void WifiNetworkManager::SendChat(const std::string& content) {
  SendToHost(WifiChatData{.Content = content});
}

void WifiNetworkManager::SendEmotion(int pageID, int EmoID, int SeatID) {
  SendToHost(WifiEmotionData{.page_id = pageID, .emo_id = EmoID, .SeatID = SeatID});
}

void WifiNetworkManager::SendGift(int SeatID, int ReciverId, int GiftID) {
  SendToHost(WifiGiftData{.SeatID = SeatID, .Receiver_id = ReciverId, .GiftID = GiftID});
}

void WifiNetworkManager::SendBalance(int Balance) {
  // While the seat's round is in play the host refuses this report, so it belongs between rounds
  // or before the bet.
  SendToHost(WifiBalenceData{.Balence = Balance});
}

}  // namespace multiplayer

namespace multiplayer {

// ---- The local-network lobby ----------------------------------------------------------

void WifiNetworkManager::CreateServer() {
  const engine::NetworkConnection connection =
      engine::AppServices::Of(GetEngine()).GetDevice().Connection();
  // Hosting rules out mobile data only, whereas JoinServer insists on a local network.
  if (connection == engine::NetworkConnection::MobileData) {
    ShowAlert("Please Turn  off your mobile data");
    return;
  }
  LanRoom* room = GetGameObject().GetComponent<LanRoom>();
  if (room == nullptr) {
    engine::Log().error("the local-network controller has no room beside it");
    return;
  }
  LanRoom::Settings settings = room->RoomSettings;
  settings.roomName = core::GameData::PlayerName.value_or("");
  if (settings.roomName.empty()) {
    settings.roomName = "Room";
  }
  // The number of seated players is passed as a function, so the room can ask for the current
  // figure instead of keeping the one from its opening.
  const std::string error = room->OpenRoom(settings, [this] {
    return static_cast<int>(
        std::count_if(AllPlayers.begin(), AllPlayers.end(),
                      [](const UserProperties& user) { return user.PlayerSittedStatus == 1; }));
  });
  // An empty text means success; anything else is shown to the player as it is.
  if (!error.empty()) {
    ShowAlert(error);
    return;
  }
  OnServerInitialized();
}

void WifiNetworkManager::JoinServer() {
  const engine::NetworkConnection connection =
      engine::AppServices::Of(GetEngine()).GetDevice().Connection();
  if (connection != engine::NetworkConnection::LocalNetwork) {
    ShowAlert("Turn on your Wifi and join the network");
    return;
  }
  SetServerButtonsStatus(false);
  SetServerButtonsStatus(true);
  LanRoom* room = GetGameObject().GetComponent<LanRoom>();
  if (room == nullptr) {
    return;
  }
  if (const std::string error = room->StartSearch(room->RoomSettings.beaconPort); !error.empty()) {
    ShowAlert(error);
    return;
  }
  if (HostListPopup* popup = HostsPopup.Get(); popup != nullptr) {
    room->RoomsPopup = *popup;
    // The list is emptied before the popup opens, so rooms from an earlier search do not show.
    popup->ShowRooms({});
    popup->SetPopupStatusTo(true);
  }
}

engine::Routine WifiNetworkManager::GetHostdata() {
  co_await engine::WaitForSeconds{4.0};
  SetServerButtonsStatus(true);
}

void WifiNetworkManager::SetServerButtonsStatus(bool status) {
  for (const auto& button : {ServerButton, ClientButton}) {
    // The member ServerButton hides the type of the same name inside this class, which is why the
    // type is written with its namespace.
    if (multiplayer::ServerButton* shown = button.Get(); shown != nullptr) {
      shown->SetButtonInteractionStatusTo(status);
    }
  }
}

void WifiNetworkManager::RoomSelected(int RoomID) {
  ConnectedPlayersIP.clear();
  if (HostListPopup* popup = HostsPopup.Get(); popup != nullptr) {
    popup->SetPopupStatusTo(false);
  }
  LanRoom* room = GetGameObject().GetComponent<LanRoom>();
  net::TcpLink* link = room != nullptr ? room->JoinHeardRoom(RoomID) : nullptr;
  // A null link covers both a missing room component and a room that can no longer be joined, so
  // `room` is not null below.
  if (link == nullptr) {
    ShowAlert("That room is no longer there");
    return;
  }
  room->StopSearch();
  StartTable(*link);
}

void WifiNetworkManager::JoinTypedRoom(const std::string& typed) {
  LanRoom* room = GetGameObject().GetComponent<LanRoom>();
  if (room == nullptr) {
    return;
  }
  const auto parsed = net::RoomAddress::Parse(typed, room->RoomSettings.roomPort);
  if (!parsed.address) {
    // The popup is still open at this point, so the player can correct the address and try again.
    ShowAlert(parsed.error);
    return;
  }
  if (HostListPopup* popup = HostsPopup.Get(); popup != nullptr) {
    popup->SetPopupStatusTo(false);
  }
  room->StopSearch();
  StartTable(room->JoinRoom(*parsed.address));
}

void WifiNetworkManager::OnServerInitialized() {
  ConnectedUsers.clear();
  core::GameData::IsServer = true;
  // This must precede Host: it blanks AllPlayers, and Host then gives each seat its number.
  OnWifiPlayerStart();
  if (LanRoom* room = GetGameObject().GetComponent<LanRoom>(); room != nullptr && room->Hub()) {
    Host(*room->Hub(), core::GameData::SelectedLevelData);
  }
}

void WifiNetworkManager::OnConnectedToServer() {
  core::GameData::IsServer = false;
  OnWifiPlayerStart();
}

void WifiNetworkManager::OnWifiPlayerStart() {
  if (WifiUIController* screens = UICtrl.Get(); screens != nullptr) {
    screens->RoomButtonStatusTo(false);
  }
  // The table's Start reads this flag to choose the local-network room over an online session.
  core::GameData::GamePlayWIthWifi = true;
  // The connection and the round loop live on this object, so it has to survive the change of
  // scene; the table then finds it by name.
  GetEngine().DontDestroyOnLoad(GetGameObject());
  for (UserProperties& seat : AllPlayers) {
    seat = UserProperties{};
  }
  GetEngine().LoadScene("BlackJackMultiplayer");
}

void WifiNetworkManager::Update() {
  // The clock is set before polling, so a link lost during this Poll gives the clock its own pace
  // back at the next update.
  FollowRoomClock();
  Poll();
}

// A joined room's game clock runs at the rate its host told at the welcome, whatever the
// table's own speed setting (a clock held still while the game is hidden stays so); once the
// room is left the clock runs at its own pace again.
void WifiNetworkManager::FollowRoomClock() {
  // On a hosting phone this is always null, so the host's clock is left alone.
  if (roomLink_ == nullptr) {
    return;
  }
  engine::Clock& clock = GetEngine().GetClock();
  // The two differ once the link was lost or the room left, since both clear link_. roomLink_ is
  // then cleared as well, so the pace is restored once and later speed settings stand.
  if (link_ != roomLink_) {
    roomLink_ = nullptr;
    clock.SetTimeScale(1.0);
  } else if (roomLink_->IsOpen() && clock.TimeScale() > 0.0) {
    clock.SetTimeScale(roomLink_->RoomClockRate());
  }
}

void WifiNetworkManager::ShowAlert(const std::string& text) {
  if (engine::Text* label = AlertText.Get(); label != nullptr) {
    label->SetText(text);
  }
  if (presentation::BasicPopup* popup = AlertPopup.Get(); popup != nullptr) {
    popup->SetObjectStatusTo(true);
  }
  engine::Log().info("local-network lobby: {}", text);
}

void WifiNetworkManager::StartTable(net::TcpLink& link) {
  OnConnectedToServer();
  Join(link, GetUserProperties());
  // Set together with link_ in the same call, so the next update finds the two equal and follows
  // the host's clock.
  roomLink_ = &link;
}

}  // namespace multiplayer
