// The account store's database for a server alone: one SQLite file (in the server's data
// folder), one connection behind a lock, statements prepared once and kept. Writes are durable
// when the call returns.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "accounts/AccountDatabase.h"
#include "platform/SqliteDatabase.h"

namespace accounts {

class SqliteAccountDatabase final : public AccountDatabase {
 public:
  // Opens or creates `file`; throws Failure when it cannot.
  explicit SqliteAccountDatabase(const std::filesystem::path& file);

  SqlDialect Dialect() const override;
  std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& values) override;
  void Transaction(const std::function<void()>& work) override;

 private:
  sqlite3_stmt* Prepared(std::string_view sql);
  void Execute(const char* sql);

  std::recursive_mutex lock_;  // a transaction's statements run under its hold
  platform::SqliteDatabase database_;
  std::map<std::string, platform::SqliteDatabase::Statement, std::less<>> statements_;
};

}  // namespace accounts
