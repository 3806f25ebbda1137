// A room's table on a clock the test moves, its loop never run, so no timer of the room
// fires: the host's clock stands at the moment each record is handed over, and a sender's
// chat pace is judged by when its lines came, however seldom the room's own wake-ups run.
#include "server/RoomTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "multiplayer/RecordText.h"
#include "server/OnlineToHost.h"
#include "social/ChatLine.h"

namespace server {
namespace {

using namespace std::chrono_literals;

constexpr net::PeerId kAnn = 1;
constexpr net::PeerId kBob = 2;

class RoomTableTest : public ::testing::Test {
 protected:
  RoomTableTest()
      : table_(loop_, core::LevelData{100, 1000, core::LevelType::None}, 1.0,
               RoomTable::Callbacks{
                   .deliver =
                       [this](net::PeerId member, const std::shared_ptr<const std::string>& text) {
                         if (member == kBob && text->find("\"Content\"") != std::string::npos) {
                           ++linesBobHeard_;
                         }
                       },
                   .dismiss = [](net::PeerId, std::string_view) {},
                   .refuse = [this](net::PeerId, std::string_view) { ++refusals_; },
               },
               [this] { return now_; }) {
    Seat(kAnn, "Ann", 0);
    Seat(kBob, "Bob", 1);
  }

  void Seat(net::PeerId member, const std::string& name, int seat) {
    table_.Arrive(member, "",
                  multiplayer::WriteRecord(Announcement(multiplayer::PlayerData{
                      .action = "join_request", .name = name, .chips = 5000})));
    table_.Tell(member, multiplayer::WriteRecord(multiplayer::WifiSeatData{.SeatID = seat}));
  }

  void AnnSays(int line) {
    table_.Tell(kAnn, multiplayer::WriteRecord(multiplayer::WifiChatData{
                          .Content = social::FormatChatLine("Ann", std::to_string(line))}));
  }

  boost::asio::io_context loop_;
  net::SteadyTime now_{};
  int linesBobHeard_ = 0;
  int refusals_ = 0;
  RoomTable table_;
};

TEST_F(RoomTableTest, JudgesAChatPaceByWhenEachLineCame) {
  // Eight lines half a second apart: past the burst, at the pace the host allows.
  for (int line = 0; line < 8; ++line) {
    now_ += 500ms;
    AnnSays(line);
  }
  EXPECT_EQ(linesBobHeard_, 8);
  EXPECT_EQ(refusals_, 0);

  // Lines that come at one moment are held to the burst all the same.
  now_ += 10s;
  for (int line = 0; line < 5; ++line) {
    AnnSays(line);
  }
  EXPECT_EQ(linesBobHeard_, 8 + 3);
  EXPECT_EQ(refusals_, 2);
}

}  // namespace
}  // namespace server
