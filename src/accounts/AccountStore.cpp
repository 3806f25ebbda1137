/*
 * Turns each account operation into fixed SQL text plus bound values, hands it to the one database
 * it owns, and converts the returned text columns back into ids, names and records. The
 * constructor creates the tables first, so the other methods can count on them. Friendship has no
 * table of its own: it is a pair of friend_requests rows pointing both ways, and the friend list,
 * the pending list and the friendship test all read those rows. Operations made of several
 * statements run in a transaction, so they take effect together or not at all. Database failures
 * pass through to the caller as exceptions.
 */
#include "accounts/AccountStore.h"

#include <fmt/format.h>

namespace accounts {
namespace {

// NULL becomes 0 and "42" becomes 42. Text that does not start with a number makes std::stoll
// throw, so this belongs on integer columns only.
std::int64_t Number(const std::optional<std::string>& text) { return text ? std::stoll(*text) : 0; }

// NULL and an empty text look the same afterwards, so a query that must tell them apart has to do
// so in its SQL, as FindPicture does.
std::string Text(const std::optional<std::string>& text) { return text.value_or(""); }

// These words are stored in the board column and form half of the scores table's key. Changing one
// would leave the rows already written under the old word unread.
std::string BoardName(Board board) { return board == Board::Coins ? "coins" : "hands"; }

// Each table once; the words that differ between the databases come from the dialect.
constexpr const char* kTables[] = {
    "CREATE TABLE IF NOT EXISTS accounts (id {id}, name TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL, picture {blob}, picture_type TEXT)",
    "CREATE TABLE IF NOT EXISTS tokens (token_hash TEXT PRIMARY KEY,"
    " account {int} NOT NULL REFERENCES accounts(id), expires_at {int} NOT NULL)",
    "CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens (expires_at)",
    "CREATE TABLE IF NOT EXISTS friend_requests (from_id {int} NOT NULL REFERENCES accounts(id),"
    " to_id {int} NOT NULL REFERENCES accounts(id), PRIMARY KEY (from_id, to_id))",
    "CREATE INDEX IF NOT EXISTS friend_requests_by_recipient ON friend_requests (to_id)",
    "CREATE TABLE IF NOT EXISTS new_joins (account {int} NOT NULL REFERENCES accounts(id),"
    " friend {int} NOT NULL REFERENCES accounts(id), PRIMARY KEY (account, friend))",
    "CREATE TABLE IF NOT EXISTS invitations (id {id}, from_id {int} NOT NULL REFERENCES"
    " accounts(id), to_id {int} NOT NULL REFERENCES accounts(id), room_id TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS invitations_by_recipient ON invitations (to_id)",
    "CREATE TABLE IF NOT EXISTS app_requests (id {id}, from_id {int} NOT NULL REFERENCES"
    " accounts(id), message TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS app_request_recipients (request {int} NOT NULL REFERENCES"
    " app_requests(id), to_id {int} NOT NULL REFERENCES accounts(id),"
    " PRIMARY KEY (to_id, request))",
    "CREATE TABLE IF NOT EXISTS shares (id {id}, account {int} NOT NULL REFERENCES accounts(id),"
    " link TEXT NOT NULL, shared_at {int} NOT NULL)",
    "CREATE TABLE IF NOT EXISTS scores (account {int} NOT NULL REFERENCES accounts(id),"
    " board TEXT NOT NULL, score {int} NOT NULL, PRIMARY KEY (account, board))",
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (board, score)",
};

}  // namespace

AccountStore::AccountStore(std::unique_ptr<AccountDatabase> database)
    : database_(std::move(database)) {
  CreateTables();
}

// Runs at every start, and IF NOT EXISTS leaves tables that are already there untouched. A column
// added to a definition therefore does not reach an existing database.
void AccountStore::CreateTables() {
  const auto dialect = database_->Dialect();
  database_->Transaction([&] {
    // The order of the list matters: accounts comes before the tables that reference it, and
    // app_requests before its recipients.
    for (const char* table : kTables) {
      // The table texts are format strings, so a literal brace in one would have to be doubled.
      database_->Run(fmt::format(fmt::runtime(table), fmt::arg("id", dialect.serialId),
                                 fmt::arg("int", dialect.integer), fmt::arg("blob", dialect.blob)),
                     {});
    }
  });
}

// The statement must end in RETURNING with the id as its first column, since that is the only
// value read. An insert that yields no row is treated as a failure here, unlike in CreateAccount.
std::int64_t AccountStore::InsertedId(std::string_view sql, const std::vector<SqlValue>& values) {
  const auto rows = database_->Run(sql, values);
  if (rows.empty()) {
    throw AccountDatabase::Failure("no id came back from an insert");
  }
  return Number(rows.front().front());
}

// The UNIQUE constraint on the name decides, not a lookup beforehand, so two callers registering
// the same name at once cannot both succeed. The loser's insert does nothing and returns no row.
std::optional<AccountId> AccountStore::CreateAccount(const std::string& name,
                                                     const std::string& passwordHash) {
  const auto rows = database_->Run(
      "INSERT INTO accounts (name, password_hash) VALUES ($1, $2) ON CONFLICT DO NOTHING"
      " RETURNING id",
      {name, passwordHash});
  if (rows.empty()) {
    return std::nullopt;
  }
  return Number(rows.front().front());
}

std::optional<Credentials> AccountStore::FindCredentials(const std::string& name) {
  const auto rows =
      database_->Run("SELECT id, password_hash FROM accounts WHERE name = $1", {name});
  if (rows.empty()) {
    return std::nullopt;
  }
  return Credentials{Number(rows.front()[0]), Text(rows.front()[1])};
}

std::optional<Person> AccountStore::FindPerson(AccountId id) {
  const auto people = People("SELECT id, name FROM accounts WHERE id = $1", id);
  return people.empty() ? std::nullopt : std::optional(people.front());
}

std::optional<Person> AccountStore::FindByName(const std::string& name) {
  const auto people = People("SELECT id, name FROM accounts WHERE name = $1", name);
  return people.empty() ? std::nullopt : std::optional(people.front());
}

// The sweep and the insert share a transaction: if the new token cannot be stored, for example
// because its hash is already there, the exception undoes the sweep as well.
void AccountStore::AddToken(const std::string& tokenHash, AccountId account, std::int64_t expiresAt,
                            std::int64_t now) {
  database_->Transaction([&] {
    database_->Run("DELETE FROM tokens WHERE expires_at <= $1", {now});
    database_->Run("INSERT INTO tokens (token_hash, account, expires_at) VALUES ($1, $2, $3)",
                   {tokenHash, account, expiresAt});
  });
}

// A token is dead from the very second it expires, matching the sweep in AddToken: with expires_at
// 100 it has an owner at 99 and none at 100. The check is needed because expired rows stay until
// the next AddToken.
std::optional<AccountId> AccountStore::TokenOwner(const std::string& tokenHash, std::int64_t now) {
  const auto rows = database_->Run(
      "SELECT account FROM tokens WHERE token_hash = $1 AND expires_at > $2", {tokenHash, now});
  if (rows.empty()) {
    return std::nullopt;
  }
  return Number(rows.front().front());
}

void AccountStore::RevokeToken(const std::string& tokenHash) {
  database_->Run("DELETE FROM tokens WHERE token_hash = $1", {tokenHash});
}

void AccountStore::SetPicture(AccountId account, const Picture& picture) {
  // The Blob wrapper makes the bytes travel as raw data rather than as text. An id without an
  // account matches no row and changes nothing, without an error.
  database_->Run("UPDATE accounts SET picture = $1, picture_type = $2 WHERE id = $3",
                 {Blob{picture.bytes}, picture.contentType, account});
}

// Nothing comes back both for an account without a picture and for an id without an account.
std::optional<Picture> AccountStore::FindPicture(AccountId account) {
  const auto rows = database_->Run(
      "SELECT picture_type, picture FROM accounts WHERE id = $1 AND picture IS NOT NULL",
      {account});
  if (rows.empty()) {
    return std::nullopt;
  }
  return Picture{Text(rows.front()[0]), Text(rows.front()[1])};
}

// Records one direction of the friendship and reports whether both now exist. If 1 asks 2, only
// (1, 2) is stored and the outcome is Requested. When 2 then asks 1, (2, 1) completes the pair,
// the outcome is Friends and both get a new_joins row. If 2 asks again, the outcome is still
// Friends but no join is added.
FriendAsk AccountStore::AskFriend(AccountId from, AccountId to) {
  FriendAsk outcome = FriendAsk::Requested;
  database_->Transaction([&] {
    // True only when this call stored the row; a repeated request conflicts with the primary key
    // and returns nothing.
    const bool asked = !database_
                            ->Run(
                                "INSERT INTO friend_requests (from_id, to_id) VALUES ($1, $2)"
                                " ON CONFLICT DO NOTHING RETURNING from_id",
                                {from, to})
                            .empty();
    // Returning here still commits the request just stored.
    if (!AreFriends(from, to)) {
      return;
    }
    outcome = FriendAsk::Friends;
    // Without this test, a repeated request between friends would announce the friendship again
    // after TakeNewJoins had already cleared it.
    if (asked) {
      // The friendship is new: each hears of the other once.
      database_->Run(
          "INSERT INTO new_joins (account, friend) VALUES ($1, $2), ($2, $1)"
          " ON CONFLICT DO NOTHING",
          {from, to});
    }
  });
  return outcome;
}

// Joins a request to its reverse, so a one-sided request does not count and swapping the arguments
// gives the same answer.
bool AccountStore::AreFriends(AccountId a, AccountId b) {
  return !database_
              ->Run(
                  "SELECT 1 FROM friend_requests r JOIN friend_requests back"
                  " ON back.from_id = r.to_id AND back.to_id = r.from_id"
                  " WHERE r.from_id = $1 AND r.to_id = $2",
                  {a, b})
              .empty();
}

// The statement must take exactly one parameter and select the id first and the name second,
// because the columns are read by position.
std::vector<Person> AccountStore::People(std::string_view sql, const SqlValue& value) {
  std::vector<Person> people;
  for (const auto& row : database_->Run(sql, {value})) {
    people.push_back({Number(row[0]), Text(row[1])});
  }
  return people;
}

// Sorting by id after the name keeps the order fixed whatever the names are.
std::vector<Person> AccountStore::Friends(AccountId account) {
  return People(
      "SELECT a.id, a.name FROM friend_requests r JOIN friend_requests back"
      " ON back.from_id = r.to_id AND back.to_id = r.from_id JOIN accounts a ON a.id = r.to_id"
      " WHERE r.from_id = $1 ORDER BY a.name, a.id",
      account);
}

// The NOT EXISTS part drops those the account has already asked back; they appear in Friends
// instead, so nobody is in both lists.
std::vector<Person> AccountStore::FriendRequests(AccountId account) {
  return People(
      "SELECT a.id, a.name FROM friend_requests r JOIN accounts a ON a.id = r.from_id"
      " WHERE r.to_id = $1 AND NOT EXISTS (SELECT 1 FROM friend_requests mine"
      " WHERE mine.from_id = $1 AND mine.to_id = r.from_id) ORDER BY a.name, a.id",
      account);
}

// Reading and deleting share a transaction, so if the delete fails the joins remain for the next
// call.
std::vector<Person> AccountStore::TakeNewJoins(AccountId account) {
  std::vector<Person> joins;
  database_->Transaction([&] {
    joins = People(
        "SELECT a.id, a.name FROM new_joins j JOIN accounts a ON a.id = j.friend"
        " WHERE j.account = $1 ORDER BY a.name, a.id",
        account);
    database_->Run("DELETE FROM new_joins WHERE account = $1", {account});
  });
  return joins;
}

std::int64_t AccountStore::AddInvitation(AccountId from, AccountId to, const std::string& roomId) {
  return InsertedId(
      "INSERT INTO invitations (from_id, to_id, room_id) VALUES ($1, $2, $3) RETURNING id",
      {from, to, roomId});
}

// Reading leaves the invitations in place; they go only through CloseInvitation.
std::vector<Invitation> AccountStore::OpenInvitations(AccountId recipient) {
  std::vector<Invitation> invitations;
  for (const auto& row :
       database_->Run("SELECT i.id, a.id, a.name, i.room_id FROM invitations i JOIN accounts a"
                      " ON a.id = i.from_id WHERE i.to_id = $1 ORDER BY i.id",
                      {recipient})) {
    invitations.push_back({Number(row[0]), {Number(row[1]), Text(row[2])}, Text(row[3])});
  }
  return invitations;
}

// One DELETE checks the recipient, removes the row and fetches the room, so of two calls closing
// the same invitation only one gets the room id. An unknown id and another person's invitation
// both give nothing.
std::optional<std::string> AccountStore::CloseInvitation(std::int64_t id, AccountId recipient) {
  const auto rows = database_->Run(
      "DELETE FROM invitations WHERE id = $1 AND to_id = $2 RETURNING room_id", {id, recipient});
  if (rows.empty()) {
    return std::nullopt;
  }
  return Text(rows.front().front());
}

// Duplicates among the recipients collapse: {5, 5, 7} stores two recipient rows. A recipient
// without an account breaks the foreign key, and the exception then removes the request along with
// the recipients already added.
std::int64_t AccountStore::AddAppRequest(AccountId from, const std::vector<AccountId>& to,
                                         const std::string& message) {
  std::int64_t id = 0;
  database_->Transaction([&] {
    id = InsertedId("INSERT INTO app_requests (from_id, message) VALUES ($1, $2) RETURNING id",
                    {from, message});
    for (const AccountId recipient : to) {
      database_->Run(
          "INSERT INTO app_request_recipients (request, to_id) VALUES ($1, $2)"
          " ON CONFLICT DO NOTHING",
          {id, recipient});
    }
  });
  return id;
}

// Unlike TakeNewJoins, this removes nothing, so the same requests come back on the next call.
std::vector<AppRequest> AccountStore::AppRequests(AccountId recipient) {
  std::vector<AppRequest> requests;
  for (const auto& row :
       database_->Run("SELECT q.id, a.id, a.name, q.message FROM app_request_recipients r"
                      " JOIN app_requests q ON q.id = r.request JOIN accounts a ON a.id = q.from_id"
                      " WHERE r.to_id = $1 ORDER BY q.id",
                      {recipient})) {
    requests.push_back({Number(row[0]), {Number(row[1]), Text(row[2])}, Text(row[3])});
  }
  return requests;
}

std::int64_t AccountStore::AddShare(AccountId account, const std::string& link, std::int64_t now) {
  return InsertedId(
      "INSERT INTO shares (account, link, shared_at) VALUES ($1, $2, $3) RETURNING id",
      {account, link, now});
}

// The key (account, board) keeps one row per player and board, so a report either inserts it or
// updates it; "excluded" is the row being reported. After reports of 500 and then 300, the coins
// board holds 300 and the hands board still 500.
void AccountStore::ReportScore(AccountId account, Board board, std::int64_t score) {
  // Coins: the latest balance stands; hands: only a higher count replaces the best.
  database_->Run(board == Board::Coins
                     ? "INSERT INTO scores (account, board, score) VALUES ($1, $2, $3)"
                       " ON CONFLICT (account, board) DO UPDATE SET score = excluded.score"
                     : "INSERT INTO scores (account, board, score) VALUES ($1, $2, $3)"
                       " ON CONFLICT (account, board) DO UPDATE SET score = CASE"
                       " WHEN excluded.score > scores.score THEN excluded.score"
                       " ELSE scores.score END",
                 {account, BoardName(board), score});
}

// Ranks are positions in the sorted result, so equal scores do not share one: 90, 90 and 50 get
// ranks 1, 2 and 3, with the lower account id first among equals.
std::vector<ScoreRow> AccountStore::Leaderboard(Board board, int limit) {
  std::vector<ScoreRow> rows;
  int rank = 0;
  for (const auto& row : database_->Run(
           "SELECT a.id, a.name, s.score FROM scores s JOIN accounts a ON a.id = s.account"
           " WHERE s.board = $1 ORDER BY s.score DESC, a.id LIMIT $2",
           {BoardName(board), std::int64_t{limit}})) {
    rows.push_back({++rank, {Number(row[0]), Text(row[1])}, Number(row[2])});
  }
  return rows;
}

}  // namespace accounts
