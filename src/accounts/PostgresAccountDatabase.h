// The account store's database when several servers share their players: one libpq connection
// to the PostgreSQL server named by a connection address, behind a lock. Parameters travel apart
// from the statement (text, bytes in binary); a connection found broken is opened again before
// the next statement.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "accounts/AccountDatabase.h"

struct pg_conn;

namespace accounts {

class PostgresAccountDatabase final : public AccountDatabase {
 public:
  // Connects to `address` ("postgresql://..."); throws Failure when it cannot.
  explicit PostgresAccountDatabase(const std::string& address);

  SqlDialect Dialect() const override;
  std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& values) override;
  void Transaction(const std::function<void()>& work) override;

 private:
  struct ConnectionCloser {
    void operator()(pg_conn* connection) const;
  };
  void Execute(const char* sql);
  std::string Reason() const;

  std::recursive_mutex lock_;  // a transaction's statements run under its hold
  std::unique_ptr<pg_conn, ConnectionCloser> connection_;
  int transactions_ = 0;  // open on this connection: a broken one is not silently reopened then
};

}  // namespace accounts
