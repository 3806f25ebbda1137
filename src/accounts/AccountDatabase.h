// The SQL connection the account store runs on: SQLite in one file for a server alone,
// PostgreSQL for several servers sharing their players. Statements are constants of the store
// with numbered parameters ($1, $2, ...); every value from outside travels as a bound
// parameter, never as SQL text. Each implementation serialises its callers, so one database may
// be shared by threads. A failure throws `AccountDatabase::Failure`, whose text names the
// database's reason and never a parameter's value.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace accounts {

struct Blob {
  std::string bytes;
};
using SqlValue = std::variant<std::int64_t, std::string, Blob>;
using SqlRow = std::vector<std::optional<std::string>>;  // text of each column; nullopt for NULL

// The words of a table definition that differ between the databases.
struct SqlDialect {
  std::string_view serialId;  // an integer primary key numbered by the database
  std::string_view integer;   // a 64-bit integer
  std::string_view blob;      // raw bytes
};

class AccountDatabase {
 public:
  struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  virtual ~AccountDatabase() = default;
  AccountDatabase(const AccountDatabase&) = delete;
  AccountDatabase& operator=(const AccountDatabase&) = delete;

  virtual SqlDialect Dialect() const = 0;
  // Runs one statement; the rows it returns (none for most writes).
  virtual std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& values) = 0;
  // Runs `work` in one transaction: committed when it returns, rolled back when it throws. No
  // other caller's statement runs in between.
  virtual void Transaction(const std::function<void()>& work) = 0;

 protected:
  AccountDatabase() = default;
};

}  // namespace accounts
