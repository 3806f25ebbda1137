/*
 * Applies the host's records to this phone's table, in the order they were sent. Start hands a
 * receiver to whichever object brings the records, and from then on they enter through Receive. A
 * record that finds the table free goes straight to Apply; otherwise it joins afterTheDeal_, which
 * a repeating timer empties from the front. Apply picks the handler by the record's type and
 * passes it on to the card spawner, the player manager or a social panel, noting moves in the hand
 * history on the way. roundFinished_ and waitingSince_ link a round's end to the next opening of
 * betting.
 */
#include "multiplayer/WifiBlackJackGameController.h"

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "engine/StoreBatch.h"
#include "multiplayer/ConnectionErrorPopup.h"
#include "multiplayer/Overloaded.h"
#include "multiplayer/RecordText.h"
#include "multiplayer/WebsocketManager.h"
#include "multiplayer/WifiNetworkManager.h"
#include "social/ChatController.h"
#include "social/ImotionsInterface.h"
#include "social/PlayerPanels.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/FairRoundCheck.h"
#include "table/HandHistory.h"
#include "table/PlayerManager.h"
#include "table/ScoreController.h"

#include <array>

namespace multiplayer {

namespace {

// Game seconds a joining phone closes its own turn before the host's timer would: the time a
// move takes to reach the host, and the second the table takes to change hands after a split.
constexpr float kOwnTurnMargin = 2.0f;

// The hand code that ends an action text: "hit2" gives 2, "Stand1" 1, "double" and "" 0.
int HandCodeOf(const std::string& action) {
  // back() on an empty string is undefined, so an empty action is read as 'x', which is no digit
  // and falls through to 0.
  const char last = action.empty() ? 'x' : action.back();
  return last >= '0' && last <= '9' ? last - '0' : 0;
}

table::SeatedPlayer Seated(const UserProperties& user) {
  // The values are matched to the fields of table::SeatedPlayer by position. Several neighbours
  // share a type, the bet and the balance for example, so a changed order on either side would
  // still build and swap them silently.
  return {user.SeatID,     user.Name,        user.BetAmount,    user.CoinBalence,
          user.ImageUrl,   user.CardsIndexs, user.CardsIndexs1, user.CardsIndexs2,
          user.TotalGames, user.TotalWin,    user.DoubledHands, user.Insured != 0};
}

}  // namespace

void WifiBlackJackGameController::Start() {
  // The receiver holds the table weakly because the local-network controller outlives this scene:
  // a record handed over after the table is gone is dropped instead of reaching a destroyed
  // object.
  const auto receiver =
      [table = engine::Weak<WifiBlackJackGameController>(*this)](const AnyRecord& record) {
        if (WifiBlackJackGameController* live = table.Get(); live != nullptr) {
          live->Receive(record);
        }
      };
  // The flag is set by the local-network lobby before it loads this scene. Without it the table
  // looks for an online session and starts no round loop of its own.
  if (!core::GameData::GamePlayWIthWifi) {
    if (auto* session = GetEngine().FindObjectOfType<WebsocketManager>(); session != nullptr) {
      SocketManager = *session;
      session->AttachTable(receiver);
    }
    // A server room's host runs the turns as a hosting phone does.
    if (table::PlayerManager* manager = table::PlayerManager::Reference()) {
      // An online table has no local controller whose TurnDelay it could read, so the window is
      // taken from the class's constant.
      manager->OwnTurnWindow = WifiNetworkManager::kTurnDelay - kOwnTurnMargin;
    }
    return;
  }
  engine::GameObject* holder = GetEngine().Find("WifiNetworkManager");
  WifiNetworkManager* wifi =
      holder != nullptr ? holder->GetComponent<WifiNetworkManager>() : nullptr;
  // The controller is found by the name of its object, so renaming that object leaves the table
  // unattached and without records.
  if (wifi == nullptr) {
    engine::Log().error("a local-network table without its \"WifiNetworkManager\"");
    return;
  }
  WifiNetManager = *wifi;
  // On the hosting phone attaching also announces the host as a user of its own room. Broadcasts
  // go to announced users, so this stands before the round loop that sends them.
  wifi->AttachTable(receiver);
  if (wifi->IsHosting()) {
    if (table::HandHistory* history = table::HandHistory::Reference()) {
      // The host's table is the one that works out what each seat won or lost. Its figures
      // complete the rounds held for phones that dropped out, which are then paid when they
      // return.
      history->OnRoundSettled([host = engine::Weak<WifiNetworkManager>(*wifi)](
                                  std::optional<int> round, const auto& seats) {
        if (WifiNetworkManager* live = host.Get()) {
          live->NoteTableSettled(round, seats);
        }
      });
    }
    wifi->StartGameTimer();
  } else if (table::PlayerManager* manager = table::PlayerManager::Reference()) {
    // A joining phone follows the controller's own TurnDelay: with a delay of 20 seconds its
    // window would be 18.
    manager->OwnTurnWindow = wifi->TurnDelay - kOwnTurnMargin;
  }
}

// The local-network controller is asked first and the online session second; before Start has
// attached either one the answer is null, which ProveRound accepts.
const SharedRoundCheck* WifiBlackJackGameController::RoundCheck() const {
  if (const WifiNetworkManager* wifi = WifiNetManager.Get(); wifi != nullptr) {
    return &wifi->RoundCheck();
  }
  const WebsocketManager* session = SocketManager.Get();
  return session != nullptr ? &session->RoundCheck() : nullptr;
}

// The deal has no flag of its own. It counts as running while either of the spawner's two dealing
// calls is still scheduled, so a new dealing step run by another call has to be added here.
bool WifiBlackJackGameController::Dealing() const {
  const table::CardSpawner* spawner = table::CardSpawner::Reference();
  return spawner != nullptr && (spawner->IsInvoking(&table::CardSpawner::RepeatAssembling) ||
                                spawner->IsInvoking(&table::CardSpawner::AssemblingFinished));
}

// Betting for the next round opens only once the table has settled and cleared the last one:
// opening it takes back any stake still on the table, which would hand back a stake already
// lost. A table that never clears is not waited for beyond a bound.
bool WifiBlackJackGameController::Waits(const AnyRecord& record) {
  // During the deal every kind of record waits, and this wait has no time limit; the bound further
  // down concerns the clearing alone.
  if (Dealing()) {
    return true;
  }
  const table::CardSpawner* spawner = table::CardSpawner::Reference();
  // Two signs show the last round still lying on the table: its reset is scheduled, or the round
  // has ended here and the spawner still lists bettors. Only a BettingOpen is tested for them, but
  // whatever arrives behind it queues up too.
  const bool lastRoundOnTable = spawner != nullptr && std::holds_alternative<BettingOpen>(record) &&
                                (spawner->IsInvoking(&table::CardSpawner::ResetAll) ||
                                 (roundFinished_ && !spawner->BettedPlayers.empty()));
  if (!lastRoundOnTable) {
    return false;
  }
  const double now = GetEngine().GetClock().Time();
  // The first refusal starts the count and later checks leave it alone, so the bound covers the
  // whole wait. Applying the BettingOpen sets it back to -1.
  if (waitingSince_ < 0.0) {
    waitingSince_ = now;
  }
  // A wait begun at game time 100 still holds at 130.0 and ends at the first check after that,
  // since the comparison is strict.
  if (now - waitingSince_ > kLongestClearing) {
    engine::Log().warn("the last round was not cleared in {} s; betting opens anyway",
                       kLongestClearing);
    return false;
  }
  return true;
}

void WifiBlackJackGameController::Receive(const AnyRecord& record) {
  // Once something is queued, each new record goes behind it, even one that need not wait by
  // itself; a turn change could otherwise overtake the hit that came before it.
  if (afterTheDeal_.empty() && !Waits(record)) {
    Apply(record);
    return;
  }
  afterTheDeal_.push_back(record);
  // One scheduled call serves the whole queue, so a second is not added while the first is
  // pending.
  if (!IsInvoking(&WifiBlackJackGameController::ApplyAfterTheDeal)) {
    Invoke(&WifiBlackJackGameController::ApplyAfterTheDeal, kDealCheckInterval);
  }
}

void WifiBlackJackGameController::ApplyAfterTheDeal() {
  // The wait is judged afresh before each record, because applying one may change the table's
  // state: a record that starts a deal stops the loop before its followers.
  while (!afterTheDeal_.empty() && !Waits(afterTheDeal_.front())) {
    // The record is moved out before pop_front destroys its place in the queue, so Apply works on
    // a copy that lasts through the call.
    const AnyRecord record = std::move(afterTheDeal_.front());
    afterTheDeal_.pop_front();
    Apply(record);
  }
  if (!afterTheDeal_.empty()) {
    Invoke(&WifiBlackJackGameController::ApplyAfterTheDeal, kDealCheckInterval);
  }
}

void WifiBlackJackGameController::NoteAction(int seat, int handCode, const char* action) const {
  if (table::HandHistory* history = table::HandHistory::Reference(); history != nullptr) {
    // Codes 0 and 1 both mean the first hand, index 0, and code 2 means index 1; without the
    // special case an unsplit hand would be noted as -1.
    history->NoteAction(seat, handCode == 0 ? 0 : handCode - 1, action);
  }
}

void WifiBlackJackGameController::Apply(const ExistingPlayersData& snapshot,
                                        table::PlayerManager& manager) {
  table::HandHistory* history = table::HandHistory::Reference();
  // A phone that enters while cards are out has not seen the round from its start, so the history
  // is told before the snapshot fills the table.
  if (snapshot.GameStarted == 1 && history != nullptr) {
    history->NoteJoinedMidRound();
  }
  std::vector<table::SeatedPlayer> seated;
  seated.reserve(snapshot.All_Players.size());
  for (const UserProperties& user : snapshot.All_Players) {
    seated.push_back(Seated(user));
  }
  manager.OnUserEnterTheRoom(core::GameData::RoomID, core::GameData::PlayerName.value_or(""),
                             core::GameData::PlayerBalence, core::GameData::ImgUrl.value_or(""),
                             seated, snapshot.BankerCards, snapshot.Turn, snapshot.GameStarted);
}

void WifiBlackJackGameController::Apply(const SeatTaken& seat, table::PlayerManager& manager) {
  if (seat.Yours == 1) {
    // A seat given back in the round it is dealt into is already on the table, hand and all.
    if (!manager.TakeOverSeat(seat.SeatID)) {
      manager.ResetPlayerSeats();
      manager.UserGotSeat(seat.SeatID);
    }
    return;
  }
  manager.PlayerJoined({.SeatId = seat.SeatID,
                        .Name = seat.Name,
                        .coinBalence = seat.CoinBalence,
                        .ProfileImageUrl = seat.ImageUrl,
                        .TotalGames = seat.TotalGames,
                        .TotalWin = seat.TotalWin},
                       -1, false);
}

// The seat's stake leaves the balance here unless the phone's store marks it out already (a
// phone that stores its balance with every chip comes back without it; one that starts again
// from its last settled balance keeps no mark).
void WifiBlackJackGameController::Apply(const SeatSettledAway& settled,
                                        table::PlayerManager& manager) {
  table::CardPlayer* local = manager.OurPlayer.Get();
  // A seated player's balance is the one in use; without a seat the stored balance takes its
  // place, and the result is written back to the same one below.
  const int before = local != nullptr ? local->COINBalence : core::GameData::PlayerBalence;
  table::HandHistory* history = engine::Present(table::HandHistory::Reference(), "HandHistory");
  // With no history there is no mark to consult, and the stake is taken off.
  const int stake = history != nullptr && history->StakeIsOut() ? 0 : settled.Stake;
  // The batch lives until the method returns, so the new balance and the history's note about it
  // both fall within it.
  const engine::StoreBatch together(GetEngine());
  // From 1000 with 100 staked and 200 paid, the balance becomes 1100; if the stake had already
  // left the stored balance, `stake` is 0 and it becomes 1200.
  const int after = before - stake + settled.Payout;
  engine::Log().info("round {} was settled while this phone was away: {} paid of {} staked",
                     settled.TableRound, settled.Payout, settled.Stake);
  if (local != nullptr) {
    local->SetCOINBALENCE(after);
  } else {
    core::GameData::PlayerBalence = after;
  }
  if (history != nullptr) {
    // Both stakes are passed on: what the round had at risk, and what was taken off the balance
    // just now, which may be 0.
    history->NoteSettledAway(settled.TableRound, settled.SeatID, settled.Stake, settled.Payout,
                             stake, before, after);
  }
}

// The host checks bets against the balance it last heard, so it hears it before betting.
void WifiBlackJackGameController::Apply(const BettingOpen& /*open*/,
                                        table::PlayerManager& manager) {
  roundFinished_ = false;
  // Without this the next round's wait would be counted from the old start and would seem to have
  // outlasted its bound at once.
  waitingSince_ = -1.0;
  if (const table::CardPlayer* local = manager.OurPlayer.Get();
      local != nullptr && local->PlayerSitted) {
    manager.SendCoinBalance(local->ScoreCtrl->GetBalence());
  }
  manager.StartBetting();
}

// The round's proof as this phone's check saw it goes to the history and the table's proof
// panel; a round that failed the check is shown in the alert line.
void WifiBlackJackGameController::ProveRound(const RoundFinished& finished) const {
  table::HandHistory* history = table::HandHistory::Reference();
  if (history != nullptr) {
    history->NoteTableRound(finished.TableRound);
  }
  const SharedRoundCheck* check = RoundCheck();
  // The proof is asked for by round number because a local-network check hears records on arrival,
  // while this table may still be working through its queue.
  const fair::RoundProof* proof =
      check != nullptr ? check->ProofOfRound(finished.TableRound) : nullptr;
  if (proof == nullptr) {
    return;  // this phone was not dealt the round
  }
  if (history != nullptr) {
    history->NoteProof(*proof);
  }
  if (table::FairRoundCheck* phone = table::FairRoundCheck::Reference(); phone != nullptr) {
    phone->ShowSharedRound(*proof, check->LastVerdict() == SharedRoundCheck::Verdict::Sound);
  }
}

void WifiBlackJackGameController::Apply(const AnyRecord& record) {
  table::CardSpawner* spawner = table::CardSpawner::Reference();
  table::PlayerManager* manager = table::PlayerManager::Reference();
  // Both parts of the table are needed by the handlers below. A record that finds either missing
  // is dropped with a warning and not kept for later.
  if (spawner == nullptr || manager == nullptr) {
    engine::Log().warn("{} arrived without a table to show it", RecordName(record));
    return;
  }
  std::visit(
      Overloaded{
          [&](const ExistingPlayersData& snapshot) { Apply(snapshot, *manager); },
          [&](const SeatTaken& seat) { Apply(seat, *manager); },
          [&](const SeatSettledAway& settled) { Apply(settled, *manager); },
          [&](const BettingOpen& open) { Apply(open, *manager); },
          [&](const WifiStoodData& stood) {
            // The own seat is tested first because standing up the local player goes through the
            // player manager, while another player's seat is cleared by the spawner.
            if (const table::CardPlayer* local = manager->OurPlayer.Get();
                local != nullptr && local->PlayerSitted && local->SeatID == stood.SeatID) {
              manager->OnPlayerStandUp();  // the host stood this phone's idle player up
              return;
            }
            spawner->PlayerStood(stood.SeatID);
            spawner->RemovePlayerAndReleaseSeat(stood.SeatID);
          },
          [&](const WifiBetData& bet) {
            spawner->OtherPlayerBet(bet.SeatID, bet.BetAmount, bet.Balence);
          },
          [&](const PlayersCardData& deal) {
            // The five card lists are packed in seat order, so a list's place in the braces is its
            // seat number.
            spawner->GetDealerAndAllPlayerCardsAndInsurenceStatus(
                deal.InsurenceActive, deal.BankerCards,
                {deal.PlayerCards0, deal.PlayerCards1, deal.PlayerCards2, deal.PlayerCards3,
                 deal.PlayerCards4},
                deal.GameCards, deal.Turn);
          },
          [&](const WifiTurnData& turn) { spawner->OnTurnChanged(turn.SeatID); },
          [&](const WIfiInsurenceData& ended) {
            // The local-network host sends seat -1 here when the banker's blackjack ends the round
            // without any turns.
            spawner->InsurenceTimeOutAndMakeTurn(ended.SeatID);
          },
          [&](const InsuranceTaken& taken) {
            NoteAction(taken.SeatID, 0, "insurance_yes");
            spawner->PlayerTookInsurence(taken.SeatID);
          },
          [&](const WifiHitData& hit) {
            NoteAction(hit.SeatID, HandCodeOf(hit.Action), "hit");
            spawner->PlayerHitted(HandCodeOf(hit.Action), hit.SeatID, hit.card, hit.TurnOver);
          },
          [&](const WifiDoubleData& doubled) {
            NoteAction(doubled.SeatID, HandCodeOf(doubled.Action), "double");
            spawner->PlayerDoubled(HandCodeOf(doubled.Action), doubled.SeatID, doubled.card);
          },
          [&](const WifiSplitData& split) {
            NoteAction(split.SeatID, 0, "split");
            spawner->SplitPlayerCard(split.SeatID, split.card1, split.card2);
          },
          [&](const WifiStandData& stand) {
            // A plain stand ends the hand in play, whichever that is now.
            const table::CardPlayer* stander = spawner->AllPlayers[stand.SeatID].Get();
            const int code = HandCodeOf(stand.action);
            // With two hands on the table, a plain stand while index 1 is in play is noted as code
            // 2, which NoteAction turns back into index 1; "Stand1" keeps its own code. The index
            // is read before GetStand acts on the hand.
            NoteAction(stand.SeatID,
                       code == 0 && stander != nullptr && stander->PlayerHands.size() == 2
                           ? stander->PlayerCurrentHandIndex + 1
                           : code,
                       "stand");
            spawner->GetStand(stand.SeatID, HandCodeOf(stand.action));
          },
          [&](const RoundFinished& finished) {
            // From here until betting opens, Waits holds a BettingOpen back for as long as the
            // spawner still lists bettors.
            roundFinished_ = true;
            ProveRound(finished);
            manager->MulitplayerRoundFinished();
          },
          [&](const PlayerEjected& ejected) { spawner->AddPlayerToEject(ejected.SeatID); },
          [&](const RoomClosed&) {
            // A closing room takes its place in the queue like any other record, so during a deal
            // the popup appears after the deal and what came before it.
            manager->OnRoomClosed();
            ShowConnectionError();
          },
          [&](const WifiChatData& chat) {
            // The `true` includes inactive objects, so a line reaches the chat while its panel is
            // closed; the emotion and gift panels are looked up the same way.
            if (auto* conversation = GetEngine().FindObjectOfType<social::ChatController>(true)) {
              conversation->ReceiveChat(chat.Content);
            }
          },
          [&](const WifiEmotionData& emotion) {
            if (auto* panel = GetEngine().FindObjectOfType<social::ImotionsInterface>(true)) {
              panel->ShowSeatEmotion(emotion.page_id, emotion.emo_id, emotion.SeatID);
            }
          },
          [&](const WifiGiftData& gift) {
            if (auto* panels = GetEngine().FindObjectOfType<social::PlayerPanels>(true)) {
              panels->ReciveGift(gift.SeatID, gift.Receiver_id, gift.GiftID);
            }
          },
          [&](const auto& other) {
            // The generic handler is chosen only for types without a handler above, since an exact
            // non-template match wins. A new record type therefore builds without a word and ends
            // up here.
            engine::Log().debug("{} is not shown at this table",
                                std::decay_t<decltype(other)>::kName);
          },
      },
      record);
}

}  // namespace multiplayer

namespace multiplayer {

void WifiBlackJackGameController::ShowConnectionError() const {
  // Hidden until now, so looked for among the inactive objects too.
  if (auto* popup = GetEngine().FindObjectOfType<ConnectionErrorPopup>(true); popup != nullptr) {
    popup->SetObjectStatusTo(true);
  }
}

}  // namespace multiplayer
