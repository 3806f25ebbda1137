#include "HistoryChecker.h"

#include "sim/RandomPolicy.h"
#include "sim/SharedTableRoom.h"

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
  std::vector<std::string> histories;  // one per phone
};

SharedRun PlayShared(int phones, long long rounds, int joinLate = 0, int leaveAt = 0) {
  SharedRun run;
  auto lines = std::make_shared<std::vector<std::ostringstream>>(static_cast<std::size_t>(phones));
  SharedTableSettings settings;
  settings.phones = phones;
  settings.seed = 7;
  settings.joinLateAfter = joinLate;
  settings.leaveAt = leaveAt;
  settings.makePolicy = [] { return std::make_unique<RandomPolicy>(); };
  for (int phone = 0; phone < phones; ++phone) {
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
    if (!entry.contains("grant")) {
      rounds.push_back(std::move(entry));
    }
  }
  return rounds;
}

TEST(SharedTableRoomTest, TheHostingPhoneAloneStillPlaysItsRoundsByTheRules) {
  const SharedRun run = PlayShared(1, 30);
  ASSERT_FALSE(run.report.stalled);
  EXPECT_EQ(run.report.rounds, 30);
  std::istringstream lines(run.histories[0]);
  for (const std::string& violation : testing::CheckHistory(lines)) {
    ADD_FAILURE() << violation;
  }
  const auto rounds = Rounds(run.histories[0]);
  ASSERT_EQ(rounds.size(), 30u);
  EXPECT_EQ(rounds.back()["table_round"], 30);
}

}  // namespace
}  // namespace sim
