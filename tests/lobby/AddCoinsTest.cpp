#include "LobbyFixture.h"

#include "engine/Button.h"
#include "engine/RecordLog.h"
#include "lobby/AddCoins.h"
#include "sim/HistoryChecker.h"

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace lobby::testing {
namespace {

using core::GameData;

class AddCoinsTest : public LobbyFixture {
 protected:
  std::vector<std::string> History() {
    std::vector<std::string> lines;
    engine.Records().ForEach([&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
  }
};

// Coins granted in the lobby are on the record beside the balance: the history, read from
// its first grant, ends at the stored balance and breaks none of the checker's rules.
TEST_F(AddCoinsTest, LobbyGrantsLeaveAHistoryThatBalancesToTheStoredCoins) {
  const struct {
    const char* name;
    int balance;
    std::function<void()> grant;
    int expected;
  } cases[] = {
      {"daily bonus", 1000,
       [this] { ASSERT_TRUE(Control<engine::Button>("AcceptButton").Press()); }, 16000},
      {"free chips", 1000, [this] { Controller().GetChips(1); }, 6000},
      {"saturating grant", std::numeric_limits<int>::max() - 10, [this] { AddCoins(engine, 500); },
       std::numeric_limits<int>::max()},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    engine.Records().Clear();
    engine.Records().Append(GrantEntry(row.balance, row.balance));
    StoreStreak(2025y / March / 10, 2, 0);
    GameData::PlayerBalence = row.balance;
    StartLobbyOn(2025y / March / 11);  // day 3: the daily bonus of 15000 is offered
    row.grant();
    ASSERT_EQ(Stored("CoinsCount"), row.expected);

    const std::vector<std::string> lines = History();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines.back(), GrantEntry(row.expected - row.balance, row.expected));
    std::istringstream history(lines.front() + "\n" + lines.back() + "\n");
    EXPECT_EQ(sim::testing::CheckHistory(history), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace lobby::testing
