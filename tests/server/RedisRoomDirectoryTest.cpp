// Two game servers sharing their rooms through a redis-server the test starts itself.
#include "server/RedisRoomDirectory.h"

#include <gtest/gtest.h>

#include "server/GameServer.h"
#include "server/RedisServerProcess.h"
#include "server/TestPhone.h"

namespace server {
namespace {

using testing::PollPhones;
using testing::TestPhone;

// One server process's parts: its directory and its rooms.
struct Process {
  // The directory is built first because the game server takes it by reference. The game then
  // starts before the directory does, since Url() needs the port the game listens on, and that
  // address is what the directory is started with. EXPECT is used because ASSERT contains a
  // return, which a constructor does not allow.
  Process(int redisPort, std::chrono::milliseconds presence)
      : directory(std::make_unique<RedisRoomDirectory>("127.0.0.1", redisPort, presence)) {
    GameServer::Options options;
    options.joinTimeout = std::chrono::seconds(5);
    game = std::make_unique<GameServer>(options, *directory);
    EXPECT_FALSE(game->Start());
    EXPECT_FALSE(directory->Start(Url()));
  }
  std::string Url() const { return "ws://127.0.0.1:" + std::to_string(game->Port()) + "/"; }

  // Declared before game so that it is destroyed after it: the game holds a reference to it.
  std::unique_ptr<RedisRoomDirectory> directory;
  std::unique_ptr<GameServer> game;
};

class RedisRoomDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto program = testing::FindRedisServer();
    // Skipping returns from SetUp and the test body is not run. TearDown still runs, and resetting
    // the empty pointers does nothing.
    if (program.empty()) {
      GTEST_SKIP() << "redis-server is not installed; the shared room directory is not tested";
    }
    redis_ = std::make_unique<testing::RedisServerProcess>(program);
    ASSERT_NE(redis_->Port(), 0) << "redis-server did not start";
    a_ = std::make_unique<Process>(redis_->Port(), std::chrono::milliseconds(900));
    b_ = std::make_unique<Process>(redis_->Port(), std::chrono::milliseconds(900));
  }
  void TearDown() override {
    // Both processes go before the redis-server they are connected to.
    b_.reset();
    a_.reset();
    redis_.reset();
  }

  // Returns once the phone has its room_entry, whether from the process it dialled or from one it
  // was sent on to. A failure is recorded without ending the test, as ASSERT cannot be used in a
  // function that returns a value.
  static std::unique_ptr<TestPhone> Enter(const Process& at, const std::string& name, int level,
                                          const std::string& privateRoom = "") {
    auto phone = std::make_unique<TestPhone>(at.Url() + "?level=" + std::to_string(level));
    phone->Join(name, 1000, privateRoom);
    EXPECT_TRUE(PollPhones({phone.get()}, [&] { return phone->Find("room_entry"); }))
        << name << ": " << phone->Lost();
    return phone;
  }

  std::unique_ptr<testing::RedisServerProcess> redis_;
  std::unique_ptr<Process> a_;
  std::unique_ptr<Process> b_;
};

TEST_F(RedisRoomDirectoryTest, APhoneAtTheWrongProcessIsSentOnToItsRoom) {
  auto host = Enter(*a_, "host", 2, "77");
  host->Send({{"action", "seat_request"}, {"seat_id", 1}});
  // The seat must be granted before the guest enters, because the guest's entry is expected to
  // list the host as a player.
  ASSERT_TRUE(PollPhones({host.get()}, [&] { return host->Find("seat_granted"); }));

  auto guest = Enter(*b_, "guest", 2, "77");
  ASSERT_EQ(guest->Hops().size(), 1U);
  // rfind with position 0 is a prefix test: the hop must begin with A's address, and whatever
  // follows it is left open.
  EXPECT_EQ(guest->Hops()[0].rfind(a_->Url(), 0), 0U) << guest->Hops()[0];
  const auto& entry = *guest->Find("room_entry");
  EXPECT_EQ(entry.at("RoomID"), 77);
  // One player, though two phones are in the room: the guest has taken no seat.
  ASSERT_EQ(entry.at("Players").size(), 1U);
  EXPECT_EQ(entry.at("Players")[0].at("Name"), "host");

  // A public room with free places at A fills before B opens one of its own.
  auto first = Enter(*a_, "first", 3);
  auto second = Enter(*b_, "second", 3);
  EXPECT_EQ(second->Hops().size(), 1U);
  EXPECT_EQ(second->Find("room_entry")->at("RoomID"), first->Find("room_entry")->at("RoomID"));
}

TEST_F(RedisRoomDirectoryTest, AProcessThatIsGoneHoldsNoRooms) {
  auto host = Enter(*a_, "host", 1, "88");
  auto open = Enter(*a_, "open", 4);
  // A process that died without a word: its presence lapses, its entries stay behind.
  redis_->Run("HSET bj:free:4 9999 ws://127.0.0.1:1/");
  redis_->Run("SET bj:private:99 ws://127.0.0.1:1/");
  a_->game->Shutdown("stopping");
  // Waiting for room_closed before a_ is destroyed makes sure the host was told.
  ASSERT_TRUE(PollPhones({host.get()}, [&] { return host->Find("room_closed"); }));
  a_.reset();

  // Three leftovers are tried at B: a private room A really held, one known only from the
  // handwritten entry, and level 4, where A had a room and 9999 is still listed. Empty Hops()
  // means B served each phone itself.
  auto late = Enter(*b_, "late", 1, "88");
  auto orphan = Enter(*b_, "orphan", 1, "99");
  auto other = Enter(*b_, "other", 4);
  EXPECT_TRUE(late->Hops().empty());
  EXPECT_TRUE(orphan->Hops().empty());
  EXPECT_TRUE(other->Hops().empty());
  // The room number is free again, so B opens its own room 88.
  EXPECT_EQ(late->Find("room_entry")->at("RoomID"), 88);
  EXPECT_TRUE(open->Find("room_entry"));
}

}  // namespace
}  // namespace server
