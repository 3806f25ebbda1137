// The account store's statements, run alike against both databases: SQLite in a file of the
// test's own and PostgreSQL in a throwaway cluster (skipped, with the reason, where PostgreSQL
// cannot start).
#include "accounts/AccountStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>

#include "accounts/PostgresAccountDatabase.h"
#include "accounts/PostgresCluster.h"
#include "accounts/SqliteAccountDatabase.h"
#include "support/TempFolder.h"

namespace accounts {
namespace {

// One cluster for every PostgreSQL case of this process; each case gets a database of its own.
testing::PostgresCluster& Cluster() {
  // Built on the first call, so a run that selects only SQLite cases does not start a cluster.
  static testing::PostgresCluster cluster;
  return cluster;
}

// Opens the database a case's stores share; every call opens another connection to it.
struct Backend {
  const char* name;
  // An empty string means the case can run.
  std::function<std::string(const std::filesystem::path& folder)> prepare;  // a skip reason
  std::function<std::unique_ptr<AccountDatabase>(const std::filesystem::path& folder)> open;
};

std::string FreshPostgresDatabase(const std::filesystem::path& folder) {
  if (!Cluster().Started()) {
    return Cluster().Problem();
  }
  // Counts up across the whole process, giving case1, case2 and so on, so no two cases share a
  // database in the cluster.
  static int cases = 0;
  const auto name = "case" + std::to_string(++cases);
  // PostgreSQL takes no bound parameter for a database name, so the name is joined into the
  // statement; it is made only of a fixed word and the counter.
  PostgresAccountDatabase(Cluster().Address()).Run("CREATE DATABASE " + name, {});
  // Only the folder is handed to open, so the name travels in a file there. The temporary stream
  // closes at the end of this statement, which puts the name on disk before OpenPostgres reads it.
  std::ofstream(folder / "database") << name;
  return {};
}

std::unique_ptr<AccountDatabase> OpenPostgres(const std::filesystem::path& folder) {
  std::string name;
  std::ifstream(folder / "database") >> name;
  return std::make_unique<PostgresAccountDatabase>(Cluster().Address(name));
}

const Backend kBackends[] = {
    {"Sqlite", [](const auto&) { return std::string(); },
     [](const auto& folder) {
       return std::make_unique<SqliteAccountDatabase>(folder / "accounts.sqlite");
     }},
    {"Postgres", FreshPostgresDatabase, OpenPostgres},
};

class AccountStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body is not run, so the store_ left null here is
    // not used.
    if (auto skip = GetParam().prepare(folder_.Path()); !skip.empty()) {
      GTEST_SKIP() << skip;
    }
    store_ = Open();
    // Ann is created first and Carl last; the tie in the leaderboard test depends on that order.
    ann_ = *store_->CreateAccount("Ann", "hash-a");
    bob_ = *store_->CreateAccount("Bob", "hash-b");
    carl_ = *store_->CreateAccount("Carl", "hash-c");
  }

  std::unique_ptr<AccountStore> Open() {
    return std::make_unique<AccountStore>(GetParam().open(folder_.Path()));
  }

  void BeFriends(AccountId a, AccountId b) {
    store_->AskFriend(a, b);
    store_->AskFriend(b, a);
  }

  // Declared before store_ because members are destroyed in reverse order: the store lets go of
  // its database before the folder goes.
  platform::testing::TempFolder folder_;
  std::unique_ptr<AccountStore> store_;
  AccountId ann_ = 0;
  AccountId bob_ = 0;
  AccountId carl_ = 0;
};

TEST_P(AccountStoreTest, NamesAreUniqueAndEveryStoreOnTheDatabaseSeesTheAccounts) {
  // A taken name gives an empty result, and the check on the hash below shows that the first
  // account keeps its own.
  EXPECT_FALSE(store_->CreateAccount("Ann", "another"));
  EXPECT_NE(ann_, bob_);
  auto other = Open();  // a second server process on the same database
  ASSERT_TRUE(other->FindCredentials("Ann"));
  EXPECT_EQ(other->FindCredentials("Ann")->id, ann_);
  EXPECT_EQ(other->FindCredentials("Ann")->passwordHash, "hash-a");
  EXPECT_EQ(other->FindPerson(bob_), (Person{bob_, "Bob"}));
  EXPECT_EQ(other->FindByName("Carl"), (Person{carl_, "Carl"}));
  // Names are matched with their case, alike on both databases.
  EXPECT_FALSE(other->FindByName("ann"));
  EXPECT_FALSE(other->FindPerson(carl_ + 100));
}

TEST_P(AccountStoreTest, ValuesFromOutsideNeverBecomeSql) {
  // Joined into the statement text, the quote would end the literal and the rest would run as SQL.
  // Bound as a value, it is just an odd name that must come back unchanged.
  const std::string hostile = "Robert'); DROP TABLE accounts; --";
  const auto id = store_->CreateAccount(hostile, "x'y");
  ASSERT_TRUE(id);
  EXPECT_EQ(store_->FindByName(hostile), (Person{*id, hostile}));
  EXPECT_EQ(store_->FindCredentials(hostile)->passwordHash, "x'y");
  // As SQL text this condition would be true for every row; as a value it matches no name.
  EXPECT_FALSE(store_->FindByName("' OR '1'='1"));
  EXPECT_TRUE(store_->FindByName("Ann"));
}

TEST_P(AccountStoreTest, TokensLastUntilTheyExpireOrAreRevoked) {
  store_->AddToken("first", ann_, 1000, 0);
  store_->AddToken("second", bob_, 5000, 0);
  // The expiry moment itself is already too late: a token that ends at 1000 is good at 999 and
  // refused at 1000.
  EXPECT_EQ(store_->TokenOwner("first", 999), ann_);
  EXPECT_FALSE(store_->TokenOwner("first", 1000));
  EXPECT_FALSE(store_->TokenOwner("unknown", 0));
  store_->RevokeToken("second");
  EXPECT_FALSE(store_->TokenOwner("second", 1));
  // An expired token is forgotten when a new one comes; it stays refused.
  store_->AddToken("third", ann_, 9000, 2000);
  // Time 500 lies before the first token's expiry at 1000, so a refusal here shows that the row
  // was removed when the third token was added at time 2000.
  EXPECT_FALSE(store_->TokenOwner("first", 500));
  EXPECT_EQ(store_->TokenOwner("third", 2000), ann_);
}

TEST_P(AccountStoreTest, PicturesKeepEveryByte) {
  EXPECT_FALSE(store_->FindPicture(ann_));
  // The length is given because the literal contains zero bytes; without it the string would end
  // at the first of them, after 8 of the 16 bytes.
  const std::string bytes("\x89PNG\r\n\x1a\n\0\xff\x00\x80 end", 16);
  store_->SetPicture(ann_, {"image/png", bytes});
  const auto picture = store_->FindPicture(ann_);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->contentType, "image/png");
  EXPECT_EQ(picture->bytes, bytes);
  EXPECT_FALSE(store_->FindPicture(bob_));
}

TEST_P(AccountStoreTest, FriendshipNeedsBothAndEachHearsOfItOnce) {
  EXPECT_EQ(store_->AskFriend(ann_, bob_), FriendAsk::Requested);
  // Asking again must neither count as the other side's consent nor leave a second request, which
  // the list of exactly one below confirms.
  EXPECT_EQ(store_->AskFriend(ann_, bob_), FriendAsk::Requested);
  EXPECT_FALSE(store_->AreFriends(ann_, bob_));
  EXPECT_TRUE(store_->Friends(ann_).empty());
  EXPECT_EQ(store_->FriendRequests(bob_), (std::vector<Person>{{ann_, "Ann"}}));
  EXPECT_TRUE(store_->FriendRequests(ann_).empty());

  // A request in the opposite direction completes the friendship and clears the pending one.
  EXPECT_EQ(store_->AskFriend(bob_, ann_), FriendAsk::Friends);
  EXPECT_TRUE(store_->AreFriends(ann_, bob_));
  EXPECT_TRUE(store_->AreFriends(bob_, ann_));
  EXPECT_EQ(store_->Friends(ann_), (std::vector<Person>{{bob_, "Bob"}}));
  EXPECT_EQ(store_->Friends(bob_), (std::vector<Person>{{ann_, "Ann"}}));
  EXPECT_TRUE(store_->FriendRequests(bob_).empty());

  EXPECT_EQ(store_->TakeNewJoins(ann_), (std::vector<Person>{{bob_, "Bob"}}));
  // Taking the news uses it up, so the second call finds nothing.
  EXPECT_TRUE(store_->TakeNewJoins(ann_).empty());
  EXPECT_EQ(store_->AskFriend(ann_, bob_), FriendAsk::Friends);  // asking again is no news
  EXPECT_TRUE(store_->TakeNewJoins(ann_).empty());
  // Each side's news is kept apart: Bob's is still there after Ann has taken hers.
  EXPECT_EQ(store_->TakeNewJoins(bob_), (std::vector<Person>{{ann_, "Ann"}}));
  EXPECT_TRUE(store_->TakeNewJoins(carl_).empty());
}

TEST_P(AccountStoreTest, AnInvitationClosesOnlyForItsRecipient) {
  const auto first = store_->AddInvitation(ann_, bob_, "123456");
  const auto second = store_->AddInvitation(carl_, bob_, "7");
  EXPECT_NE(first, second);
  const auto open = store_->OpenInvitations(bob_);
  ASSERT_EQ(open.size(), 2U);
  // The list is expected in the order the invitations were added.
  EXPECT_EQ(open[0].id, first);
  EXPECT_EQ(open[0].from, (Person{ann_, "Ann"}));
  EXPECT_EQ(open[0].roomId, "123456");
  EXPECT_TRUE(store_->OpenInvitations(ann_).empty());

  // A refused close must leave the invitation open, or the recipient's own close below would find
  // nothing.
  EXPECT_FALSE(store_->CloseInvitation(first, carl_));
  EXPECT_FALSE(store_->CloseInvitation(first, ann_));  // not even by its sender
  // Closing hands back the room to join, and it works once.
  EXPECT_EQ(store_->CloseInvitation(first, bob_), "123456");
  EXPECT_FALSE(store_->CloseInvitation(first, bob_));
  ASSERT_EQ(store_->OpenInvitations(bob_).size(), 1U);
  EXPECT_EQ(store_->OpenInvitations(bob_)[0].id, second);
}

TEST_P(AccountStoreTest, AppRequestsReachEachRecipientAndSharesAreRecorded) {
  // Bob is listed twice on purpose; he must still get a single request, and both recipients see
  // the same id.
  const auto id = store_->AddAppRequest(ann_, {bob_, carl_, bob_}, "come and play");
  for (const AccountId recipient : {bob_, carl_}) {
    const auto requests = store_->AppRequests(recipient);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].id, id);
    EXPECT_EQ(requests[0].from, (Person{ann_, "Ann"}));
    EXPECT_EQ(requests[0].message, "come and play");
  }
  EXPECT_TRUE(store_->AppRequests(ann_).empty());
  const auto share = store_->AddShare(ann_, "https://example.org/game", 10);
  // Sharing the same link again is a new record with its own id.
  EXPECT_NE(store_->AddShare(ann_, "https://example.org/game", 11), share);
}

TEST_P(AccountStoreTest, LeaderboardsKeepTheLatestCoinsAndTheMostHands) {
  constexpr auto kLargest = std::numeric_limits<std::int64_t>::max();
  store_->ReportScore(ann_, Board::Coins, 5000);
  // Coins follow the latest report, so 300 replaces the higher 5000.
  store_->ReportScore(ann_, Board::Coins, 300);
  // The largest 64-bit value fails on a column or conversion that is any narrower.
  store_->ReportScore(bob_, Board::Coins, kLargest);
  store_->ReportScore(carl_, Board::Coins, 300);
  store_->ReportScore(ann_, Board::Hands, 40);
  // Hands keep the highest report, so 12 does not replace 40.
  store_->ReportScore(ann_, Board::Hands, 12);

  const auto coins = store_->Leaderboard(Board::Coins, 10);
  ASSERT_EQ(coins.size(), 3U);
  EXPECT_EQ(coins[0].person, (Person{bob_, "Bob"}));
  EXPECT_EQ(coins[0].score, kLargest);
  EXPECT_EQ(coins[1].person.id, ann_);  // a tie goes to the older account
  EXPECT_EQ(coins[1].score, 300);
  // Carl ties with Ann at 300 but is ranked third, so ranks follow the position in the list and
  // are not shared.
  EXPECT_EQ(coins[2].rank, 3);
  EXPECT_EQ(store_->Leaderboard(Board::Coins, 1).size(), 1U);

  const auto hands = store_->Leaderboard(Board::Hands, 10);
  // Bob and Carl reported no hands and are left out, not listed with zero.
  ASSERT_EQ(hands.size(), 1U);
  EXPECT_EQ(hands[0].score, 40);
}

// Runs every test once per backend and ends each test's name with the backend's, which GoogleTest
// requires to be letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Databases, AccountStoreTest, ::testing::ValuesIn(kBackends),
                         [](const auto& backend) { return std::string(backend.param.name); });

}  // namespace
}  // namespace accounts
