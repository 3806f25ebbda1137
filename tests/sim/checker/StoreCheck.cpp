// Checks a data folder the game or the simulator played on, from outside their code: the
// database passes SQLite's integrity_check, no round is left open, the hand history follows
// the table's rules from line to line (HistoryChecker), and the stored balance and counters
// are those of the history's last entry. With --quick only the last entry is held against the
// stored values, for checks after every one of many kills.
// Usage: store_check [--quick] DATA_FOLDER; exit 0 when all holds, 1 with the faults listed.
#include "sim/HistoryChecker.h"

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
using Row = std::vector<std::optional<std::string>>;

class Database {
 public:
  explicit Database(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &connection_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      error_ = sqlite3_errmsg(connection_);
    }
  }
  ~Database() { sqlite3_close(connection_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& Error() const { return error_; }

  // Calls `each` with every row of `sql`; false (with Error set) when the query fails.
  bool Query(const char* sql, const std::function<void(const Row&)>& each) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_, sql, -1, &statement, nullptr) != SQLITE_OK) {
      error_ = sqlite3_errmsg(connection_);
      return false;
    }
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
      Row row;
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.push_back(text != nullptr ? std::optional<std::string>(text) : std::nullopt);
      }
      each(row);
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
      error_ = sqlite3_errmsg(connection_);
      return false;
    }
    return true;
  }

 private:
  sqlite3* connection_ = nullptr;
  std::string error_;
};

struct Stored {
  std::optional<long long> coins;
  std::optional<long long> gamesPlayed;
  std::optional<long long> gamesWon;
};

std::optional<long long> Number(const std::optional<std::string>& text) {
  if (!text) {
    return std::nullopt;
  }
  return std::stoll(*text);
}

int Finish(const std::vector<std::string>& faults, const std::string& summary) {
  for (const std::string& fault : faults) {
    std::fprintf(stderr, "store_check: %s\n", fault.c_str());
  }
  std::printf("%s%s\n", summary.c_str(), faults.empty() ? "" : " FAILED");
  return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc == 3 && std::strcmp(argv[1], "--quick") == 0;
  if (argc != 2 && !quick) {
    std::fprintf(stderr, "usage: store_check [--quick] DATA_FOLDER\n");
    return 2;
  }
  Database database(std::string(argv[argc - 1]) + "/preferences.sqlite3");
  std::vector<std::string> faults;
  if (!database.Error().empty()) {
    return Finish({"cannot open the database: " + database.Error()}, "");
  }
  std::string verdict;
  database.Query("PRAGMA integrity_check", [&](const Row& row) { verdict += row[0].value_or(""); });
  if (verdict != "ok") {
    faults.push_back("integrity_check: " + verdict + database.Error());
  }
  Stored stored;
  database.Query("SELECT key, value FROM preferences", [&](const Row& row) {
    const std::string key = row[0].value_or("");
    if (key == "CoinsCount") {
      stored.coins = Number(row[1]);
    } else if (key == "TotalGameCount") {
      stored.gamesPlayed = Number(row[1]);
    } else if (key == "wonCount") {
      stored.gamesWon = Number(row[1]);
    }
  });
  database.Query("SELECT count(*) FROM open_round", [&](const Row& row) {
    if (row[0] != "0") {
      faults.emplace_back("a round is still open after the store was opened again");
    }
  });

  sim::testing::HistoryChecker checker;
  long long entries = 0;
  long long abandoned = 0;
  std::optional<long long> lastBalance;
  std::optional<Json> lastStats;
  const char* select = quick ? "SELECT record FROM (SELECT id, record FROM hand_history ORDER BY "
                               "id DESC LIMIT 50) ORDER BY id"
                             : "SELECT record FROM hand_history ORDER BY id";
  const bool read = database.Query(select, [&](const Row& row) {
    const std::string record = row[0].value_or("");
    ++entries;
    if (!quick) {
      checker.Feed(record);
    }
    const Json entry = Json::parse(record, nullptr, false);
    if (!entry.is_object()) {
      return;
    }
    abandoned += entry.contains("abandoned") ? 1 : 0;
    if (entry.contains("balance_after") && entry["balance_after"].is_number_integer()) {
      lastBalance = entry["balance_after"].get<long long>();
    }
    if (entry.contains("stats")) {
      lastStats = entry["stats"];
    }
  });
  if (!read) {
    faults.push_back("cannot read the hand history: " + database.Error());
  }
  for (const std::string& violation : checker.Violations()) {
    faults.push_back(violation);
  }
  // Before the first entry the stored balance is the one the table opened with (a round
  // begun since then leaves an abandoned entry at the next opening), so there is nothing
  // yet to hold it against.
  if (entries > 0 && lastBalance != stored.coins) {
    faults.push_back("stored CoinsCount " +
                     (stored.coins ? std::to_string(*stored.coins) : "none") +
                     " is not the last entry's balance_after " +
                     (lastBalance ? std::to_string(*lastBalance) : "none"));
  }
  if (lastStats) {
    const auto counter = [&](const char* key) { return lastStats->value(key, -1LL); };
    if (counter("TotalGameCount") != stored.gamesPlayed.value_or(0) ||
        counter("wonCount") != stored.gamesWon.value_or(0)) {
      faults.push_back("stored counters " + std::to_string(stored.gamesPlayed.value_or(0)) + "/" +
                       std::to_string(stored.gamesWon.value_or(0)) + " are not the last entry's " +
                       lastStats->dump());
    }
  }
  return Finish(faults, (quick ? "last entries: " : "entries: ") + std::to_string(entries) +
                            ", abandoned: " + std::to_string(abandoned) + ", balance: " +
                            (stored.coins ? std::to_string(*stored.coins) : "none"));
}
