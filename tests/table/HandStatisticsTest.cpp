/*
 * Writes hand-history records into an in-memory log and checks the totals and the recent-rounds
 * list that HandStatistics::Read() makes of them. Totals count hands and not rounds, while the
 * list has one line per round, newest first.
 */
#include "table/HandStatistics.h"

#include "engine/MemoryRecordLog.h"

#include <gtest/gtest.h>

#include <string>

namespace table {
namespace {

// Three rounds as the table writes them, with a grant between them and a damaged line.
TEST(HandStatisticsTest, CountsTheLocalPlayersHandsAndListsTheNewestRoundFirst) {
  engine::MemoryRecordLog log;
  // The player's 8, king and 4 make 22, a bust that costs the 100 bet: 1000 becomes 900.
  log.Append(
      R"({"round":1,"balance_before":1000,"balance_after":900,)"
      R"("dealer":{"cards":[[3,12],[1,10]],"status":"None"},)"
      R"("players":[{"seat":2,"local":true,"insurance":0,"hands":[{"cards":[[1,8],[4,13],[3,4]],)"
      R"("actions":["hit"],"bet":100,"settlements":[{"status":"Busted","payout":0,"text":"-100"}]}]}]})");
  // A grant changes the balance from 900 to 5900 but is no round, so it must add nothing to the
  // counts or the list.
  log.Append(R"({"grant":5000,"balance_after":5900})");
  // Cannot be parsed; reading has to go on to the records after it.
  log.Append("{not json");
  // One round with two hands: 200 is bet and 250 + 200 paid, which takes 5900 to 6150. It adds two
  // to the hands and two to the wins.
  log.Append(
      R"({"round":2,"balance_before":5900,"balance_after":6150,)"
      R"("dealer":{"cards":[[2,9],[2,8]],"status":"None"},)"
      R"("players":[{"seat":2,"local":true,"insurance":0,"hands":[{"cards":[[1,1],[4,13]],)"
      R"("actions":[],"bet":100,"settlements":[{"status":"BlackJack","payout":250,"text":"+150"}]},)"
      R"({"cards":[[2,1],[3,9]],"actions":["stand"],"bet":100,)"
      R"("settlements":[{"status":"Won","payout":200,"text":"+100"}]}]}]})");
  log.Append(
      R"({"round":3,"balance_before":6150,"balance_after":6150,)"
      R"("dealer":{"cards":[[2,10],[2,10]],"status":"Push"},)"
      R"("players":[{"seat":2,"local":true,"insurance":0,"hands":[{"cards":[[1,10],[4,5],[4,6]],)"
      R"("actions":["hit","stand"],"bet":200,"settlements":[{"status":"TwentyOne","payout":0,"text":"+0"},)"
      R"({"status":"Push","payout":200,"text":"+0"}]}]}]})");

  const HandStatistics statistics = HandStatistics::Read(log);
  EXPECT_EQ(statistics.hands, 4);
  EXPECT_EQ(statistics.won, 2);
  EXPECT_EQ(statistics.lost, 1);
  EXPECT_EQ(statistics.pushed, 1) << "the last settlement decides a 21 of three cards";
  EXPECT_EQ(statistics.blackjacks, 1);
  // The largest payout with its stake included, not the gain of 150.
  EXPECT_EQ(statistics.biggestWin, 250);
  EXPECT_EQ(statistics.staked, 500);
  // Stakes are 100 + 100 + 100 + 200 = 500 and payouts 0 + 250 + 200 + 200 = 650, so the return is
  // 1.3.
  EXPECT_EQ(statistics.paid, 650);
  EXPECT_DOUBLE_EQ(statistics.ReturnToPlayer(), 650.0 / 500.0);
  ASSERT_EQ(statistics.recent.size(), 3U);
  EXPECT_EQ(statistics.recent.front(), "#3  10♠ 5♥ 6♥ Push  dealer 10♣ 10♣  0");
  EXPECT_EQ(statistics.recent.back(), "#1  8♠ K♥ 4♦ Busted  dealer Q♦ 10♠  -100");
}

TEST(HandStatisticsTest, KeepsOnlyTheLastFiftyRounds) {
  engine::MemoryRecordLog log;
  for (int round = 1; round <= 60; ++round) {
    // These entries leave out fields such as the dealer's status; a round without hands still gets
    // its line in the list.
    log.Append(R"({"round":)" + std::to_string(round) +
               R"(,"balance_before":0,"balance_after":0,"dealer":{"cards":[]},)"
               R"("players":[{"seat":2,"local":true,"hands":[]}]})");
  }
  // The newest record, but it must not take up a place: the fifty lines run from 60 down to 11,
  // where a listed round 61 would push 11 out.
  log.Append(R"({"round":61,"balance_before":0,"balance_after":0,"players":[{"seat":1}]})");
  const HandStatistics statistics = HandStatistics::Read(log);
  EXPECT_EQ(statistics.hands, 0);
  ASSERT_EQ(statistics.recent.size(), HandStatistics::kRecentRounds);
  EXPECT_EQ(statistics.recent.front().rfind("#60", 0), 0U)
      << "a round without the local player is not listed";
  EXPECT_EQ(statistics.recent.back().rfind("#11", 0), 0U);
}

}  // namespace
}  // namespace table
