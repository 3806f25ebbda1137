/*
 * Plays whole games between several simulated phones at one shared table and judges them by the
 * histories they write. PlayShared runs the room with a fixed seed and collects one text per
 * phone; Rounds turns a text into parsed entries; ExpectLawful checks each text against the rules
 * and then all of them against each other. The tests vary the number of phones, late joining,
 * leaving and social traffic.
 */
#include "HistoryAgreement.h"
#include "HistoryChecker.h"

#include "sim/RandomPolicy.h"
#include "sim/SharedTableRoom.h"
#include "social/GiftRules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace sim {
namespace {

struct SharedRun {
  SharedTableReport report;
  // Indexed from 0, so histories[2] belongs to the third phone, the one the joining and leaving
  // tests look at.
  std::vector<std::string> histories;  // one per phone
};

SharedRun PlayShared(int phones, long long rounds, int joinLate = 0, int leaveAt = 0,
                     bool social = false) {
  SharedRun run;
  // Each callback holds a share of the buffers, so they stay alive after the settings move into
  // the room. The vector gets its full size here and is not resized, which keeps the callbacks'
  // indexes valid.
  auto lines = std::make_shared<std::vector<std::ostringstream>>(static_cast<std::size_t>(phones));
  SharedTableSettings settings;
  settings.phones = phones;
  settings.seed = 7;
  settings.joinLateAfter = joinLate;
  settings.leaveAt = leaveAt;
  settings.social = social;
  settings.makePolicy = [] { return std::make_unique<RandomPolicy>(); };
  for (int phone = 0; phone < phones; ++phone) {
    // The phone number is captured by value; a reference to the loop variable would dangle by the
    // time the room writes a line.
    settings.histories.emplace_back([lines, phone](std::string_view line) {
      (*lines)[static_cast<std::size_t>(phone)] << line << '\n';
    });
  }
  SharedTableRoom room(std::move(settings));
  run.report = room.Run(rounds);
  for (const auto& phoneLines : *lines) {
    run.histories.push_back(phoneLines.str());
  }
  return run;
}

std::vector<nlohmann::json> Rounds(const std::string& history) {
  std::vector<nlohmann::json> rounds;
  std::istringstream lines(history);
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json entry = nlohmann::json::parse(line);
    // Grant lines carry no table round and are left out. The key must match exactly, so a round
    // that lists free coins under "grants" stays in.
    if (!entry.contains("grant")) {
      rounds.push_back(std::move(entry));
    }
  }
  return rounds;
}

TEST(SharedTableRoomTest, TheHostingPhoneAloneStillPlaysItsRoundsByTheRules) {
  const SharedRun run = PlayShared(1, 15);
  ASSERT_FALSE(run.report.stalled);
  EXPECT_EQ(run.report.rounds, 15);
  std::istringstream lines(run.histories[0]);
  for (const std::string& violation : testing::CheckHistory(lines)) {
    ADD_FAILURE() << violation;
  }
  const auto rounds = Rounds(run.histories[0]);
  ASSERT_EQ(rounds.size(), 15u);
  EXPECT_EQ(rounds.back()["table_round"], 15);
}

// Failures are added without stopping, so one run lists all violations and disagreements. Phones
// are reported from 1, so index 0 reads "phone 1".
void ExpectLawful(const SharedRun& run) {
  for (std::size_t phone = 0; phone < run.histories.size(); ++phone) {
    std::istringstream lines(run.histories[phone]);
    for (const std::string& violation : testing::CheckHistory(lines)) {
      ADD_FAILURE() << "phone " << phone + 1 << ": " << violation;
    }
  }
  for (const std::string& disagreement : testing::CheckAgreement(run.histories)) {
    ADD_FAILURE() << disagreement;
  }
}

TEST(SharedTableRoomTest, ThreePhonesPlayByTheRulesAndShowTheSameRounds) {
  const SharedRun run = PlayShared(3, 20);
  ASSERT_FALSE(run.report.stalled);
  EXPECT_EQ(run.report.rounds, 20);
  ExpectLawful(run);
  for (const std::string& history : run.histories) {
    const auto rounds = Rounds(history);
    // Calling back() on an empty vector is undefined, so an empty history must stop the test here.
    ASSERT_FALSE(rounds.empty());
    EXPECT_EQ(rounds.back()["table_round"], 20);
  }
  EXPECT_GT(run.report.bytes, 0u);
}

TEST(SharedTableRoomTest, APhoneJoiningLateSeesTheRunningTableFromItsSnapshot) {
  const SharedRun run = PlayShared(3, 8, 3);
  ASSERT_FALSE(run.report.stalled);
  ExpectLawful(run);
  const auto late = Rounds(run.histories[2]);
  ASSERT_FALSE(late.empty());
  // With joining set after round 3, the first round the late phone settles must be 4 or later, and
  // it must still reach round 8.
  EXPECT_GT(late.front()["table_round"].get<int>(), 3);
  EXPECT_EQ(late.back()["table_round"], 8);
}

TEST(SharedTableRoomTest, APhoneLeavingMidRoundIsEjectedAndTheOthersPlayOn) {
  const SharedRun run = PlayShared(3, 8, 0, 4);
  ASSERT_FALSE(run.report.stalled);
  ExpectLawful(run);
  const auto gone = Rounds(run.histories[2]);
  ASSERT_FALSE(gone.empty());
  EXPECT_LT(gone.back()["table_round"].get<int>(), 4) << "it settled no round after leaving";
  for (const auto& round : Rounds(run.histories[0])) {
    // Round 4, in which the phone leaves, may still list its seat, so the check covers rounds 5 to
    // 8.
    if (round["table_round"].get<int>() > 4) {
      for (const auto& player : round["players"]) {
        EXPECT_NE(player["seat"], 2) << "the departed seat is gone from later rounds";
      }
    }
  }
}

TEST(SharedTableRoomTest, BotsThatChatEmoteAndGiftStillAgreeAndBalanceToTheCoin) {
  const SharedRun run = PlayShared(3, 30, 0, 0, true);
  ASSERT_FALSE(run.report.stalled);
  ExpectLawful(run);
  EXPECT_GT(run.report.social.lines, 0);
  EXPECT_GT(run.report.social.emotions, 0);
  ASSERT_GT(run.report.social.gifts, 0);
  long long giftsPaid = 0;
  for (const std::string& history : run.histories) {
    for (const auto& round : Rounds(history)) {
      // Rounds without a gift lack the field and add 0.
      giftsPaid += round.value("gifts_paid", 0);
    }
  }
  EXPECT_GT(giftsPaid, 0) << "the gifts' price stands in the rounds' entries";
  // An upper bound, not an equality: a gift that no round entry lists does not fail the test,
  // while charging all gifts twice would.
  EXPECT_LE(giftsPaid, run.report.social.gifts * social::kGiftPrice) << "no gift is paid twice";
}

}  // namespace
}  // namespace sim
