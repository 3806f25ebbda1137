// The players of the social network: accounts with their password hashes and pictures, the
// hashes of their session tokens, friend requests (friends once both have asked), invitations
// to private rooms, app requests, shares and the leaderboards' scores. One set of statements over
// either database; it checks nothing of what a request may do (that is the routes' job) but keeps
// every row to its own account. Times are seconds the caller passes in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/AccountDatabase.h"

namespace accounts {

using AccountId = std::int64_t;

struct Person {
  AccountId id = 0;
  std::string name;
  bool operator==(const Person&) const = default;
};

struct Credentials {
  AccountId id = 0;
  std::string passwordHash;
};

struct Picture {
  std::string contentType;  // "image/png" or "image/jpeg"
  std::string bytes;
};

struct Invitation {
  std::int64_t id = 0;
  Person from;
  std::string roomId;
};

struct AppRequest {
  std::int64_t id = 0;
  Person from;
  std::string message;
};

enum class Board { Coins, Hands };  // coins: the latest balance; hands: the most played

struct ScoreRow {
  int rank = 0;  // from 1
  Person person;
  std::int64_t score = 0;
};

enum class FriendAsk { Requested, Friends };

class AccountStore {
 public:
  // Creates the tables the database lacks; throws AccountDatabase::Failure.
  explicit AccountStore(std::unique_ptr<AccountDatabase> database);

  // The new account's id; nothing when the name is taken.
  std::optional<AccountId> CreateAccount(const std::string& name, const std::string& passwordHash);
  std::optional<Credentials> FindCredentials(const std::string& name);
  std::optional<Person> FindPerson(AccountId id);
  std::optional<Person> FindByName(const std::string& name);

  // Tokens are kept as their hashes only; expired ones are forgotten as new ones come.
  void AddToken(const std::string& tokenHash, AccountId account, std::int64_t expiresAt,
                std::int64_t now);
  std::optional<AccountId> TokenOwner(const std::string& tokenHash, std::int64_t now);
  void RevokeToken(const std::string& tokenHash);

  void SetPicture(AccountId account, const Picture& picture);
  std::optional<Picture> FindPicture(AccountId account);

  FriendAsk AskFriend(AccountId from, AccountId to);
  bool AreFriends(AccountId a, AccountId b);
  std::vector<Person> Friends(AccountId account);
  std::vector<Person> FriendRequests(AccountId account);  // asked it, not asked back
  // Friends confirmed since the last call; each is handed over once.
  std::vector<Person> TakeNewJoins(AccountId account);

  std::int64_t AddInvitation(AccountId from, AccountId to, const std::string& roomId);
  std::vector<Invitation> OpenInvitations(AccountId recipient);
  // Closes the invitation when `recipient` is the one it was sent to: its room id; else nothing
  // and the invitation stays.
  std::optional<std::string> CloseInvitation(std::int64_t id, AccountId recipient);

  std::int64_t AddAppRequest(AccountId from, const std::vector<AccountId>& to,
                             const std::string& message);
  std::vector<AppRequest> AppRequests(AccountId recipient);
  std::int64_t AddShare(AccountId account, const std::string& link, std::int64_t now);

  void ReportScore(AccountId account, Board board, std::int64_t score);
  std::vector<ScoreRow> Leaderboard(Board board, int limit);

 private:
  void CreateTables();
  std::int64_t InsertedId(std::string_view sql, const std::vector<SqlValue>& values);
  std::vector<Person> People(std::string_view sql, const SqlValue& value);

  std::unique_ptr<AccountDatabase> database_;
};

}  // namespace accounts
