/*
 * Drives a host in simulated time with scripted phones in the seats, and checks both the records
 * those phones hear and the seat state the host keeps. A typical round seats the phones, opens
 * betting, stacks the pool, places bets and runs ten seconds to reach the deal. Stacked cards go
 * out in a fixed order: five for the dealer, two for each seat that bet in seat order, then the
 * cards drawn by moves. After that, phones send moves, Pump delivers them, and a short Run lets
 * the host act on the outcome. The pool has to be stacked after betting opens and before the deal.
 */
#include "multiplayer/WifiNetworkManager.h"

#include "HostFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace multiplayer::testing {
namespace {

using platform::testing::LogCapture;

// Card indexes by what they are: rank = index % 13, 0 read as the king.
constexpr int kAce = 1, kAce2 = 14, kTwo = 2, kThree = 3, kFour = 4, kFive = 5, kSix = 6,
              kSeven = 7, kNine = 9, kTen = 10, kKing = 13, kKing2 = 26, kQueen = 12;

// The tests lean on one rhythm: 4 s of waiting, 10 s of betting, the deal, and 6 s of pause after
// a round. A turn lasts 9 s, and the first wait after a deal grows by 0.6 s for each seat dealt
// in. Changing one of these times shifts the Run lengths and expected times below.
class WifiNetworkManagerTest : public HostFixture {};

// A window without a bet deals nothing and leads straight to the next, with no pause in between: 4
// s of waiting, then one opening every 10 s.
TEST_F(WifiNetworkManagerTest, NobodyBetsSoBettingReopensEveryTenSeconds) {
  TestPhone& phone = Seated(2);
  host->StartGameTimer();
  Run(35);
  const auto windows = phone.All<BettingOpen>();
  ASSERT_EQ(windows.size(), 4u);  // at 4, 14, 24 and 34 s
  EXPECT_EQ(phone.Count<PlayersCardData>(), 0);
  EXPECT_EQ(phone.Count<WifiTurnData>(), 0);
  EXPECT_EQ(windows.front().TableRound, 1);
  // The window announces round 1, but the host's own count moves only when a round is dealt, so it
  // is still 0 after four empty windows.
  EXPECT_EQ(host->TableRound(), 0);
}

TEST_F(WifiNetworkManagerTest, TheOnlySeatWithBlackjackEndsTheRoundAtTheDeal) {
  TestPhone& phone = Seated(1);
  OpenBetting();
  StackThePool({kTwo, kThree, kFour, kFive, kSix, kAce, kKing});
  Bet(phone);
  Run(10);
  ASSERT_EQ(phone.Count<PlayersCardData>(), 1);
  const auto deal = phone.All<PlayersCardData>().front();
  // No seat is left to act, which the deal says with -1 in place of a seat number.
  EXPECT_EQ(deal.Turn, -1);
  EXPECT_EQ(deal.PlayerCards1, (std::vector<int>{kAce, kKing}));
  EXPECT_TRUE(deal.PlayerCards0.empty());
  // The pool of 260 loses all seven cards at once, the dealer's five included, although the dealer
  // may never need the last three.
  EXPECT_EQ(deal.GameCards.size(), 260u - 7u);
  ASSERT_EQ(phone.Count<RoundFinished>(), 1);
  EXPECT_EQ(phone.All<RoundFinished>().front().TableRound, 1);
  EXPECT_EQ(phone.Count<WifiTurnData>(), 0);
  // The time is copied out first, because Forget below drops the heard records that First points
  // into.
  const double endedAt = phone.First<RoundFinished>()->time;
  phone.Forget();
  Run(10.5);  // 6 s of pause, then 4 s of waiting
  ASSERT_NE(phone.First<BettingOpen>(), nullptr);
  EXPECT_NEAR(phone.First<BettingOpen>()->time - endedAt, 10.0, 0.15);
}

// The dealer holds an ace and a king. The shown ace opens the insurance offer, and the hidden
// blackjack ends the round when the offer closes, whatever the seat's 17 might have done.
TEST_F(WifiNetworkManagerTest, InsuranceAgainstADealerBlackjackEndsTheRoundWithoutTurns) {
  TestPhone& phone = Seated(0);
  OpenBetting();
  StackThePool({kAce, kKing, kTwo, kThree, kFour, kTen, kSeven});
  Bet(phone);
  Run(10);
  ASSERT_EQ(phone.Count<PlayersCardData>(), 1);
  EXPECT_EQ(phone.All<PlayersCardData>().front().InsurenceActive, 1);
  phone.Send(InsurenceData{"insurance_accepted", 1});
  // One seat was dealt in, so the offer closes 6 + 0.6 = 6.6 s after the deal, just inside this
  // run.
  Run(6.7);  // 6 s for the answer after the deal's 0.6 s per seat
  ASSERT_EQ(phone.Count<WIfiInsurenceData>(), 1);
  // With a dealer blackjack nobody gets a turn, so the record that closes the offer carries -1 as
  // its seat.
  EXPECT_EQ(phone.All<WIfiInsurenceData>().front().SeatID, -1);
  EXPECT_EQ(phone.Count<RoundFinished>(), 1);
  EXPECT_EQ(phone.Count<WifiTurnData>(), 0);
}

TEST_F(WifiNetworkManagerTest, InsuranceWithoutDealerBlackjackGivesTheTurnsWhenTheOfferEnds) {
  TestPhone& first = Seated(0);
  TestPhone& second = Seated(3);
  OpenBetting();
  // Seat 0 holds blackjack, so seat 3 acts first once the offer ends.
  StackThePool({kAce, kFive, kTwo, kThree, kFour, kAce2, kQueen, kTen, kSeven});
  Bet(first);
  Bet(second);
  Run(10);
  const double dealtAt = first.First<PlayersCardData>()->time;
  // The deal already names the first seat to act, yet that seat's turn starts only when the offer
  // ends.
  EXPECT_EQ(first.All<PlayersCardData>().front().Turn, 3);
  second.Send(InsurenceData{"insurance_accepted", 1});
  Pump();
  ASSERT_EQ(first.Count<InsuranceTaken>(), 1);
  EXPECT_EQ(first.All<InsuranceTaken>().front().SeatID, 3);
  // Two seats were dealt in, so the offer lasts 6 + 2 * 0.6 = 7.2 s and this run ends just past
  // it.
  Run(7.3);
  ASSERT_EQ(second.Count<WIfiInsurenceData>(), 1);
  EXPECT_EQ(second.All<WIfiInsurenceData>().front().SeatID, 3);
  EXPECT_NEAR(second.First<WIfiInsurenceData>()->time - dealtAt, 6.0 + 2 * 0.6, 0.15);
  EXPECT_EQ(host->TurnSeat(), 3);
  Run(9.1);  // seat 3 lets its turn run out: the round ends, seat 0 holds blackjack
  EXPECT_EQ(second.Count<RoundFinished>(), 1);
  // The record that closes the offer hands out the first turn itself, so a separate turn record
  // would only appear if another seat followed seat 3.
  EXPECT_EQ(second.Count<WifiTurnData>(), 0);
}

// Seat 0 has 21 and is skipped, leaving 17 in seat 2 and 16 in seat 4. The deal record names the
// first seat, so the first separate turn record is the one for seat 4.
TEST_F(WifiNetworkManagerTest, BlackjackOnTheFirstSeatPassesTheFirstTurnToTheSecond) {
  TestPhone& a = Seated(0);
  TestPhone& b = Seated(2);
  TestPhone& c = Seated(4);
  OpenBetting();
  StackThePool({kTwo, kThree, kFour, kFive, kSix, kAce, kKing, kTen, kSeven, kNine, kSeven});
  Bet(a);
  Bet(b);
  Bet(c);
  Run(10);
  EXPECT_EQ(a.All<PlayersCardData>().front().Turn, 2);
  EXPECT_EQ(host->TurnSeat(), 2);
  b.Send(WifiStandData{.SeatID = 2});
  Pump();
  Run(0.1);
  ASSERT_EQ(a.Count<WifiTurnData>(), 1);
  EXPECT_EQ(a.All<WifiTurnData>().front().SeatID, 4);
  EXPECT_EQ(a.Count<WifiStandData>(), 1);
  c.Send(WifiStandData{.SeatID = 4});
  Pump();
  Run(0.1);
  EXPECT_EQ(a.Count<RoundFinished>(), 1);
  // The one stand seat 2's phone heard is seat 4's; its own was passed on to the others only.
  EXPECT_EQ(b.Count<WifiStandData>(), 1) << "the stander's own phone is not told again";
}

TEST_F(WifiNetworkManagerTest, ASplitIntoTwoTwentyOnesPassesTheTurnAtOnce) {
  TestPhone& a = Seated(0);
  TestPhone& b = Seated(1);
  OpenBetting();
  StackThePool({kTwo, kThree, kFour, kFive, kSix, kAce, kAce2, kTen, kSeven, kKing, kKing2});
  Bet(a);
  Bet(b);
  Run(10);
  // The first card of the split goes to the second hand and the second card to the first. Each ace
  // gets a king, both hands stand at 21, and seat 0 has nothing left to play.
  a.Send(WifiSplitData{.card1 = kKing, .card2 = kKing2, .SeatID = 0});
  Pump();
  Run(0.1);
  ASSERT_EQ(b.Count<WifiSplitData>(), 1);
  ASSERT_EQ(b.Count<WifiTurnData>(), 1);
  EXPECT_EQ(b.All<WifiTurnData>().front().SeatID, 1);
  EXPECT_EQ(host->AllPlayers[0].CardsIndexs1, (std::vector<int>{kKing2}));
  EXPECT_EQ(host->AllPlayers[0].CardsIndexs2, (std::vector<int>{kKing}));
}

// A phone joining mid-round sees each split hand in its own list, the split's card first, and
// which hands were doubled.
TEST_F(WifiNetworkManagerTest, TheSnapshotKeepsEachSplitHandApartWithItsDouble) {
  // Seat 0 is the one that splits; seat 1 stays as dealt, so the snapshot shows a split seat
  // beside a plain one.
  TestPhone& a = Seated(0);
  TestPhone& b = Seated(1);
  OpenBetting();
  // Seat 0 splits ten and king; the second hand takes the three, the first the four.
  StackThePool(
      {kTwo, kThree, kFour, kFive, kSix, kTen, kKing, kSeven, kNine, kThree, kFour, kFive, kSix});
  Bet(a);
  Bet(b);
  Run(10);
  // The three is next in the pool and goes to the second hand, making king and three, 13. The four
  // makes the first hand 14.
  a.Send(WifiSplitData{.card1 = kThree, .card2 = kFour, .SeatID = 0});
  // The digit in the action picks the hand: 0 before a split, 1 for the first split hand, 2 for
  // the second. Here the first goes from 14 to 19.
  a.Send(WifiHitData{.card = kFive, .TurnOver = 0, .Action = "hit1", .SeatID = 0});
  // The first hand must be finished before the second may move, so this stand has to come ahead of
  // the double.
  a.Send(WifiStandData{.action = "Stand1", .SeatID = 0});
  a.Send(WifiDoubleData{.Action = "double2", .card = kSix, .SeatID = 0});
  Pump();
  ASSERT_EQ(b.Count<WifiDoubleData>(), 1);
  const ExistingPlayersData snapshot = Connect().All<ExistingPlayersData>().front();
  ASSERT_EQ(snapshot.All_Players.size(), 2u);
  const UserProperties& seat = snapshot.All_Players[0];
  // The original pair stays in this list after the split; the two split lists leave out the pair's
  // card each hand began with.
  EXPECT_EQ(seat.CardsIndexs, (std::vector<int>{kTen, kKing}));
  EXPECT_EQ(seat.CardsIndexs1, (std::vector<int>{kFour, kFive})) << "the first hand: 10, 4, 5";
  EXPECT_EQ(seat.CardsIndexs2, (std::vector<int>{kThree, kSix})) << "the second: K, 3, 6";
  // Doubled hands are listed by position counted from 0, so the second hand, called 2 in the
  // action, appears here as 1.
  EXPECT_EQ(seat.DoubledHands, (std::vector<int>{1}));
  // Still the stake bet before the deal: neither the split nor the double is added to this field.
  EXPECT_EQ(seat.BetAmount, 200);
  EXPECT_TRUE(snapshot.All_Players[1].DoubledHands.empty());
}

TEST_F(WifiNetworkManagerTest, ABustPassesTheTurnAtOnceAndAnOpenHitKeepsTheTimer) {
  TestPhone& a = Seated(0);
  TestPhone& b = Seated(1);
  OpenBetting();
  StackThePool({kTwo, kThree, kFour, kFive, kSix, kTwo, kThree, kTen, kSix, kFour, kKing});
  Bet(a);
  Bet(b);
  Run(10);
  const double dealtAt = Now();
  a.Send(WifiHitData{.card = kFour, .TurnOver = 0, .Action = "hit0", .SeatID = 0});
  Pump();
  Run(0.5);
  EXPECT_EQ(b.Count<WifiTurnData>(), 0) << "2+3+4 is open";
  EXPECT_EQ(b.All<WifiHitData>().front().TurnOver, 0);
  // Waits out what is left of the first turn: 9 s plus 0.6 s for each of the two seats, less the
  // time already run, with 0.1 s to spare.
  Run(9.0 + 0.6 * 2 - (Now() - dealtAt) + 0.1);
  ASSERT_EQ(b.Count<WifiTurnData>(), 1) << "the deal's timer ran out";
  // The phone claims its turn is not over. The host adds up the hand itself, 26, and relays its
  // own verdict instead.
  b.Send(WifiHitData{.card = kKing, .TurnOver = 0, .Action = "hit0", .SeatID = 1});
  Pump();
  Run(0.1);
  ASSERT_EQ(a.Count<WifiHitData>(), 1);
  EXPECT_EQ(a.All<WifiHitData>().front().TurnOver, 1) << "the host's word: 10+6+10 is bust";
  EXPECT_EQ(a.Count<RoundFinished>(), 1);
}

TEST_F(WifiNetworkManagerTest, ASitRequestForATakenSeatChangesNothing) {
  TestPhone& holder = Seated(4);
  TestPhone& other = Connect();
  // Made after both phones have joined, so it holds only what the seat request causes.
  LogCapture log;
  other.Send(WifiSeatData{.SeatID = 4});
  Pump();
  EXPECT_EQ(other.Count<SeatTaken>(), 0);
  ASSERT_EQ(other.All<ExistingPlayersData>().front().All_Players.size(), 1u);
  EXPECT_EQ(other.All<ExistingPlayersData>().front().All_Players[0].SeatID, 4);
  EXPECT_EQ(holder.All<SeatTaken>().front().Yours, 1);
  EXPECT_EQ(holder.Count<SeatTaken>(), 1);
  EXPECT_TRUE(log.Has(spdlog::level::warn, "WifiSeatData", "the seat is taken"));
  EXPECT_EQ(host->AllPlayers[4].Name, "P1");
}

TEST_F(WifiNetworkManagerTest, APhoneJoiningARunningTableGetsItsSnapshot) {
  TestPhone& a = Seated(0);
  OpenBetting();
  StackThePool({kTwo, kThree, kFour, kFive, kSix, kTen, kSix});
  Bet(a);
  Run(10);
  // The host accepts only the card at the front of its pool, so the hit reads that card from the
  // host. The seat number is left out, as the connection decides whose hand it is.
  a.Send(WifiHitData{.card = host->AllCardsIndexs.front(), .TurnOver = 0, .Action = "hit0"});
  Pump();
  TestPhone& late = Connect();
  ASSERT_EQ(late.Count<ExistingPlayersData>(), 1);
  const ExistingPlayersData snapshot = late.All<ExistingPlayersData>().front();
  EXPECT_EQ(snapshot.GameStarted, 1);
  EXPECT_EQ(snapshot.Turn, 0);
  EXPECT_EQ(snapshot.BankerCards, (std::vector<int>{kTwo, kThree, kFour, kFive, kSix}));
  ASSERT_EQ(snapshot.All_Players.size(), 1u);
  EXPECT_EQ(snapshot.All_Players[0].SeatID, 0);
  // The two dealt cards and the hit: a late phone gets the hand as it stands now, not as it was
  // dealt.
  EXPECT_EQ(snapshot.All_Players[0].CardsIndexs.size(), 3u);
  EXPECT_EQ(snapshot.All_Players[0].BetAmount, 200);
  EXPECT_EQ(snapshot.JoinedPlayerIP, "10.0.0.3");
}

TEST_F(WifiNetworkManagerTest, APhoneLeavingMidRoundIsEjectedAtTheRoundsEndAndItsTurnPasses) {
  TestPhone& a = Seated(0);
  TestPhone& b = Seated(1);
  OpenBetting();
  StackThePool({kTwo, kThree, kFour, kFive, kSix, kTen, kSix, kTen, kSeven});
  Bet(a);
  Bet(b);
  Run(10);
  // Seat 0 has the turn when its link closes, so the host must both pass the turn on and hold the
  // seat until the hand is settled.
  a.link->Close();
  Pump();
  Run(0.1);
  EXPECT_EQ(b.Count<PlayerEjected>(), 0) << "the seat is held while its hand is in play";
  EXPECT_EQ(host->AllPlayers[0].PlayerSittedStatus, 1);
  ASSERT_EQ(b.Count<WifiTurnData>(), 1);
  EXPECT_EQ(b.All<WifiTurnData>().front().SeatID, 1);
  b.Send(WifiStandData{.SeatID = 1});
  Pump();
  Run(0.1);
  ASSERT_EQ(b.Count<RoundFinished>(), 1);
  ASSERT_EQ(b.Count<PlayerEjected>(), 1);
  EXPECT_EQ(b.All<PlayerEjected>().front().SeatID, 0);
  // Both pointers lead into the same list of heard records, so subtracting its start gives
  // positions, and the smaller position was heard first.
  EXPECT_LT(b.First<RoundFinished>() - b.heard.data(), b.First<PlayerEjected>() - b.heard.data())
      << "ejected once the round is over";
  EXPECT_EQ(host->AllPlayers[0].PlayerExistance, 0) << "the seat is free for the next round";
  // A new phone sits down in the freed seat, which shows that nothing of the departed player still
  // blocks it.
  TestPhone& next = Seated(0);
  EXPECT_EQ(next.All<SeatTaken>().front().Yours, 1);
}

// One row of the idle-seat test: seat 1's bets and the round, counted from 1, after which it
// should be stood up.
struct IdleCase {
  const char* name;
  std::vector<bool> bets;  // whether seat 1 bets, round by round
  int stoodAfterRound;     // 0: it keeps the seat
};

// Joins the host fixture to gtest's parameter support, so every row starts with a fresh host and
// fresh phones.
class IdleSeatTest : public HostFixture, public ::testing::WithParamInterface<IdleCase> {};

// Seat 0 bets every round; every hand dealt is a blackjack, so each round ends at its deal.
// Seat 1 follows its row and is stood up once it lets three betting windows in a row pass.
TEST_P(IdleSeatTest, ASeatThatLetsItsBettingWindowsPassIsStoodUpAtTheRoundsEnd) {
  const IdleCase& row = GetParam();
  TestPhone& bettor = Seated(0);
  TestPhone& idle = Seated(1);
  OpenBetting();
  int stoodAfter = 0;
  for (std::size_t round = 0; round < row.bets.size(); ++round) {
    // The stack always has a blackjack for both seats. When seat 1 does not bet, seat 0 still
    // takes the first pair, and the rest simply stays in the pool.
    StackThePool({kTwo, kThree, kFour, kFive, kSix, kAce, kKing, kAce2, kKing2});
    Bet(bettor);
    if (row.bets[round]) {
      Bet(idle);
    }
    Run(10);  // the deal, and the round's end
    // Only the first time is recorded; later rounds would find the same record still in the
    // phone's list.
    if (stoodAfter == 0 && idle.Count<WifiStoodData>() > 0) {
      stoodAfter = static_cast<int>(round) + 1;
      EXPECT_EQ(idle.All<WifiStoodData>().front().SeatID, 1);
      ASSERT_EQ(bettor.Count<WifiStoodData>(), 1) << "every phone hears it";
      EXPECT_EQ(host->AllPlayers[1].PlayerSittedStatus, 0);
    }
    Run(10);  // 6 s of pause and 4 s of waiting, to the next betting window
  }
  // Seat 0 bet each time, so every pass dealt a round; a smaller count would mean the loop had
  // slipped off the host's timing.
  EXPECT_EQ(host->TableRound(), static_cast<int>(row.bets.size()));
  EXPECT_EQ(stoodAfter, row.stoodAfterRound);
}

// Traced for the second row, the missed windows count 1, 2, then back to 0 at the bet, then 1, 2,
// and never reach three. In the third row the bet leaves the count at 0 and rounds two to four
// bring it to three.
INSTANTIATE_TEST_SUITE_P(
    Rounds, IdleSeatTest,
    ::testing::Values(IdleCase{"three rounds without a bet", {false, false, false}, 3},
                      IdleCase{
                          "a bet starts the count again", {false, false, true, false, false}, 0},
                      IdleCase{"it bet at first", {true, false, false, false}, 4}));

// The third missed window closes while seat 0 is still playing. The idle seat has used up its
// chances at that moment, but leaves only when the round finishes.
TEST_F(WifiNetworkManagerTest, AnIdleSeatIsStoodUpOnlyOnceTheRoundInPlayEnds) {
  TestPhone& bettor = Seated(0);
  TestPhone& idle = Seated(1);
  OpenBetting();
  for (int round = 0; round < 2; ++round) {
    StackThePool({kTwo, kThree, kFour, kFive, kSix, kAce, kKing});
    Bet(bettor);
    Run(20);  // the deal, the blackjack's round end, and on to the next betting window
  }
  // Ten and seven rather than a blackjack, so this round stays open until seat 0 stands.
  StackThePool({kTwo, kThree, kFour, kFive, kSix, kTen, kSeven});
  Bet(bettor);
  Run(10);  // the third window closes: seat 0 holds the turn
  EXPECT_EQ(idle.Count<WifiStoodData>(), 0) << "a round is in play";
  EXPECT_EQ(host->AllPlayers[1].PlayerSittedStatus, 1);
  bettor.Send(WifiStandData{});
  Pump();
  Run(0.1);
  // Two rounds ended by blackjack and this one ended by the stand.
  ASSERT_EQ(idle.Count<RoundFinished>(), 3);
  ASSERT_EQ(idle.Count<WifiStoodData>(), 1);
  EXPECT_EQ(idle.All<WifiStoodData>().front().SeatID, 1);
}

// No round is ever dealt here, so the seat is given up when the third window closes, with no
// round's end to wait for. The windows open at 4, 14 and 24 s, and the last closes at 34 s.
TEST_F(WifiNetworkManagerTest, APlayerAloneWhoNeverBetsIsStoodUpAfterThreeWindows) {
  TestPhone& idle = Seated(2);
  host->StartGameTimer();
  Run(33.5);
  EXPECT_EQ(idle.Count<WifiStoodData>(), 0) << "two windows have passed, the third is open";
  Run(1);
  ASSERT_EQ(idle.Count<WifiStoodData>(), 1);
  EXPECT_NEAR(idle.First<WifiStoodData>()->time, 34.0, 0.15);
  EXPECT_EQ(host->AllPlayers[2].PlayerSittedStatus, 0);
  LogCapture log;
  // The host has freed the seat already, so this answer changes nothing; it must not be logged as
  // a refusal either.
  idle.Send(WifiStoodData{.SeatID = 2});  // its table standing up, as it answers
  Pump();
  EXPECT_EQ(log.CountFrom(spdlog::level::warn), 0u) << "nothing is refused";
  idle.Send(WifiSeatData{.SeatID = 2});
  Pump();
  // The first is from sitting down at the start, the second from this new request.
  ASSERT_EQ(idle.Count<SeatTaken>(), 2) << "it may sit again";
  EXPECT_EQ(idle.All<SeatTaken>().back().Yours, 1);
}

// Each row: what a phone sends (built when the host is at that point), and the reason.
TEST_F(WifiNetworkManagerTest, TheHostRefusesWhatIsNotTheSendersToDo) {
  TestPhone& a = Seated(0, 1000);
  TestPhone& b = Seated(1, 5000);
  TestPhone& watcher = Connect();
  LogCapture log;
  // Sends one record and checks two things: the reason is in the log, and a watching phone has
  // heard nothing new. Each call runs 0.1 s of table time, so the rows of one stage must fit
  // inside the betting window or turn they rely on.
  auto expectRefused = [&](TestPhone& from, const auto& record, const char* reason) {
    const std::size_t before = watcher.heard.size();
    from.Send(record);
    Pump();
    Run(0.1);
    EXPECT_TRUE(log.Has(spdlog::level::warn, reason)) << reason;
    EXPECT_EQ(watcher.heard.size(), before) << reason;
  };

  expectRefused(a, WifiBetData{.BetAmount = 200}, "betting is closed");
  OpenBetting();
  StackThePool({kTwo, kThree, kFour, kFive, kSix, kTen, kTwo, kNine, kNine, kFive, kSeven});
  expectRefused(a, WifiBetData{.BetAmount = 50}, "outside the table's limits");
  expectRefused(a, WifiBetData{.BetAmount = 20000}, "outside the table's limits");
  // Inside the table's limits but above the 1000 that seat 0 brought, so only the balance can be
  // the reason.
  expectRefused(a, WifiBetData{.BetAmount = 1200}, "more than the seat's balance");
  Bet(a, 800);
  expectRefused(a, WifiBetData{.BetAmount = 100}, "has bet this round");
  expectRefused(watcher, WifiBetData{.BetAmount = 100}, "holds no seat");
  Bet(b, 400);
  Run(10);
  ASSERT_EQ(host->TurnSeat(), 0);

  // The sender holds seat 1 and writes seat 0, the one with the turn. The host goes by the
  // connection, so the borrowed number does not help.
  expectRefused(b, WifiHitData{.card = kFive, .Action = "hit0", .SeatID = 0},
                "not the seat's turn");
  // The five is at the front of the pool and the seven behind it; a phone may not skip ahead.
  expectRefused(a, WifiHitData{.card = kSeven, .Action = "hit0"}, "not the next in the pool");
  expectRefused(a, WifiHitData{.card = kFive, .Action = "hit1"}, "a hand not in play");
  // Both cards are the right ones in the right order, so the refusal comes from the hand: ten and
  // two are no pair.
  expectRefused(a, WifiSplitData{.card1 = kFive, .card2 = kSeven}, "only a first pair splits");
  expectRefused(a, InsurenceData{"insurance_accepted", 1}, "no insurance is offered");
  expectRefused(a, WifiStoodData{}, "hand is in play");
  expectRefused(a, WifiStandData{.action = "Stand1"}, "a hand not in play");

  // A valid hit between the refusals: 10 + 2 + 5 = 17 keeps the turn open and puts the seven at
  // the front of the pool.
  a.Send(WifiHitData{.card = kFive, .Action = "hit0"});
  Pump();
  EXPECT_EQ(watcher.Count<WifiHitData>(), 1);
  expectRefused(a, WifiHitData{.card = kFive, .Action = "hit0"}, "not the next in the pool");
  // The seven is now the correct card, which leaves the hand's three cards as the only reason to
  // refuse.
  expectRefused(a, WifiDoubleData{.Action = "double", .card = kSeven}, "only a hand of two cards");
  a.Send(WifiStandData{});
  Pump();
  Run(0.1);
  ASSERT_EQ(host->TurnSeat(), 1);
  expectRefused(a, WifiStandData{}, "not the seat's turn");
  // Seat 1 splits its nines. The seven is the last stacked card, so the second one has to be read
  // from the host's pool.
  b.Send(WifiSplitData{.card1 = kSeven, .card2 = host->AllCardsIndexs[1]});
  Pump();
  EXPECT_EQ(watcher.Count<WifiSplitData>(), 1);
  expectRefused(b,
                WifiSplitData{.card1 = host->AllCardsIndexs[0], .card2 = host->AllCardsIndexs[1]},
                "only a first pair splits");
  // After a split there is no unsplit hand left for hit0 to name, even with the right card and the
  // right turn.
  expectRefused(b, WifiHitData{.card = host->AllCardsIndexs.front(), .Action = "hit0"},
                "a hand not in play");
  expectRefused(watcher, WifiChatData{.Content = std::string(600, 'x')}, "more than 512");
  expectRefused(watcher, UserProperties{}, "announced itself already");
}

// The rest of the host's refusals, each row at the point of the round where it applies:
// the record's name and the reason are logged and no phone hears of it.
TEST_F(WifiNetworkManagerTest, TheHostRefusesStrangersHostRecordsAndMovesOutOfTurn) {
  TestPhone& a = Seated(0, 1000);
  TestPhone& b = Seated(1, 5000);
  TestPhone& watcher = Connect();
  std::unique_ptr<net::Link> stranger = hub.MakeLink("10.0.0.99");
  stranger->Open({});  // connected, never announced
  Pump();
  LogCapture log;
  // Takes a bare link and ready text, so that it can also send from a connection with no test
  // phone behind it, and text that is no record at all. The log must hold the record's name
  // together with the reason.
  auto expectRefused = [&](net::Link& from, const std::string& text, const char* name,
                           const char* reason) {
    const std::size_t before = watcher.heard.size();
    from.Send(text);
    Pump();
    Run(0.1);
    EXPECT_TRUE(log.Has(spdlog::level::warn, name, reason)) << name << ": " << reason;
    EXPECT_EQ(watcher.heard.size(), before) << reason;
  };
  // The usual case: writes a record as text and sends it over a test phone's link.
  const auto refused = [&](TestPhone& from, const auto& record, const char* name,
                           const char* reason) {
    expectRefused(*from.link, WriteRecord(record), name, reason);
  };

  expectRefused(*stranger, WriteRecord(WifiSeatData{.SeatID = 2}), "WifiSeatData",
                "has not announced itself");
  // Text that cannot be read has no record name, so the log calls it just a message.
  expectRefused(*a.link, "{\"SeatID\":", "a message", "");
  refused(a, WifiTurnData{.SeatID = 0}, "WifiTurnData", "phones do not send it");
  refused(a, WifiSeatData{.SeatID = 2}, "WifiSeatData", "holds a seat already");
  refused(a, ClientSeedData{.Seed = "abc"}, "ClientSeedData", "betting is closed");
  OpenBetting();
  // At eleven characters the length is fine; the spaces and the exclamation mark are what the seed
  // rule rejects.
  refused(a, ClientSeedData{.Seed = "not a seed!"}, "ClientSeedData", "1 to 64 letters");
  StackThePool({kTwo, kThree, kFour, kFive, kSix, kTen, kKing, kNine, kSeven, kFour, kFive});
  Bet(a);
  Bet(b);
  Run(10);
  ASSERT_EQ(host->TurnSeat(), 0);

  refused(b, WifiDoubleData{.Action = "double", .card = kFour}, "WifiDoubleData",
          "not the seat's turn");
  refused(b, WifiSplitData{.card1 = kFour, .card2 = kFive}, "WifiSplitData", "not the seat's turn");
  // The four is the next card and seat 0 has the turn, so only the hand is wrong: double1 needs a
  // split first.
  refused(a, WifiDoubleData{.Action = "double1", .card = kFour}, "WifiDoubleData",
          "a hand not in play");
  refused(a, WifiDoubleData{.Action = "double", .card = kFive}, "WifiDoubleData",
          "not the next in the pool");
  // The right two cards the wrong way round: the first card named has to be the next in the pool.
  refused(a, WifiSplitData{.card1 = kFive, .card2 = kFour}, "WifiSplitData",
          "not the next in the pool");
  refused(a, WifiBalenceData{.Balence = 900000}, "WifiBalenceData", "a round is in play");
  EXPECT_EQ(host->AllPlayers[0].CardsIndexs, (std::vector<int>{kTen, kKing}))
      << "nothing refused reached the seat's hand";
  // In seat order, because each stand is accepted only in that seat's turn; the second one ends
  // the round.
  for (TestPhone* stander : {&a, &b}) {
    stander->Send(WifiStandData{});
    Pump();
    Run(0.1);
  }
  ASSERT_EQ(watcher.Count<RoundFinished>(), 1);

  Run(10);  // 6 s of pause and 4 s of waiting, to the next betting window
  // A dealer ace brings the insurance offer. Only seat 1 bets this time, so the nine and seven are
  // its hand.
  StackThePool({kAce, kFive, kTwo, kThree, kFour, kNine, kSeven});
  Bet(b);
  Run(10);
  ASSERT_EQ(watcher.All<PlayersCardData>().back().InsurenceActive, 1);
  b.Send(InsurenceData{"insurance_accepted", 1});
  Pump();
  ASSERT_EQ(watcher.Count<InsuranceTaken>(), 1);
  // The first answer is final, even though the offer is still open and the new answer would
  // decline.
  refused(b, InsurenceData{"insurance_rejected", 0}, "InsurenceData", "answered already");
}

// Covers the phone that is host and player at once. It sits and stands by direct calls instead of
// sending over a link, and its table hears the same kinds of records other phones do.
TEST_F(WifiNetworkManagerTest, TheHostingPhoneIsJudgedByItsOwnSeatAndHearsTheTable) {
  // Declared ahead of the hub and the engine, so it is destroyed after them: the table callback
  // held by the engine's component writes into this list.
  std::vector<AnyRecord> heard;
  net::InProcessHub localHub;
  engine::Engine localEngine;
  WifiNetworkManager& local =
      localEngine.CreateObject("WifiNetworkManager").AddComponent<WifiNetworkManager>();
  local.Host(localHub, kLimits);
  local.AttachTable([&](const AnyRecord& record) { heard.push_back(record); });
  // Attaching the table does not count as hearing anything yet; the snapshot is checked after a
  // poll, like every other record.
  local.Poll();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<ExistingPlayersData>(heard[0]));
  local.PlayerTryToSit(3);
  local.Poll();
  ASSERT_EQ(heard.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<SeatTaken>(heard[1]));
  EXPECT_EQ(std::get<SeatTaken>(heard[1]).Yours, 1);
  local.OnPlayerStood(0);  // the dispatcher's seat is ignored: the host knows seat 3 is ours
  EXPECT_EQ(local.AllPlayers[3].PlayerSittedStatus, 0);
}

}  // namespace
}  // namespace multiplayer::testing
