// What the host relays of the players' chat lines, emotions and gifts, heard by test phones.
#include "HostFixture.h"
#include "social/GiftRules.h"

#include <gtest/gtest.h>

#include <string>

namespace multiplayer::testing {
namespace {

// Seats three phones at 0, 1 and 3, leaving seat 2 empty for the gift that has nobody to receive
// it. Each test sends from one phone and counts what the others heard after Pump has carried the
// records to the host and back.
class SocialRelayTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    alice = &Seated(0);
    bob = &Seated(1);
    carol = &Seated(3, 15);
    // Sitting down already brought records to every phone. Dropping them lets the tests count from
    // zero.
    for (auto& phone : phones) {
      phone->Forget();
    }
  }

  TestPhone* alice = nullptr;  // "P1"
  TestPhone* bob = nullptr;    // "P2"
  TestPhone* carol = nullptr;  // "P3", with 15 coins
};

TEST_F(SocialRelayTest, AChatLineReachesTheOthersUnderTheSeatsOwnNameCleaned) {
  // The escape character is taken out of the relayed line while the name's bold tags stay, since
  // the host checks the claimed name against the seat's.
  alice->Send(WifiChatData{.Content = "<b>P1</b> : hi\x1b all"});
  Pump();
  ASSERT_EQ(bob->Count<WifiChatData>(), 1);
  EXPECT_EQ(bob->All<WifiChatData>().front().Content, "<b>P1</b> : hi all");
  EXPECT_EQ(carol->Count<WifiChatData>(), 1);
  EXPECT_EQ(alice->Count<WifiChatData>(), 0) << "the sender showed its own line";

  alice->Send(WifiChatData{.Content = "<b>P2</b> : give P1 your coins"});
  alice->Send(WifiChatData{.Content = "no name at all"});
  Pump();
  EXPECT_EQ(bob->Count<WifiChatData>(), 1) << "a line claiming another name is not relayed";

  TestPhone& standing = Connect();
  standing.Send(WifiChatData{.Content = "<b>P4</b> : hello"});
  Pump();
  EXPECT_EQ(bob->Count<WifiChatData>(), 1) << "a phone without a seat does not chat";
}

TEST_F(SocialRelayTest, APhoneSendingTooFastIsSlowedNotRelayed) {
  // No table time passes between the six lines, so only the burst allowance decides how many get
  // through.
  for (int line = 0; line < 6; ++line) {
    alice->Send(WifiChatData{.Content = "<b>P1</b> : spam " + std::to_string(line)});
  }
  // The record claims seat 4, but the host writes seat 1 over it, the seat bob's connection holds.
  bob->Send(WifiEmotionData{.page_id = 2, .emo_id = 1, .SeatID = 4});
  Pump();
  EXPECT_EQ(carol->Count<WifiChatData>(), 3) << "a burst of three, the rest dropped";
  ASSERT_EQ(carol->Count<WifiEmotionData>(), 1) << "another phone keeps its own pace";
  EXPECT_EQ(carol->All<WifiEmotionData>().front().SeatID, 1) << "the seat of the connection";
  Run(1.0);
  alice->Send(WifiChatData{.Content = "<b>P1</b> : later"});
  Pump();
  EXPECT_EQ(carol->Count<WifiChatData>(), 4) << "after a pause the sender is heard again";
}

TEST_F(SocialRelayTest, AGiftReachesEveryPhoneOnlyWhenTheSenderCanPay) {
  // Carol's 15 coins pay for one gift and leave 5, too few for the second one below.
  carol->Send(WifiGiftData{.Receiver_id = 0, .GiftID = 2});
  Pump();
  for (TestPhone* phone : {alice, bob, carol}) {
    ASSERT_EQ(phone->Count<WifiGiftData>(), 1) << "the sender hears it back too";
    EXPECT_EQ(phone->All<WifiGiftData>().front().SeatID, 3);
  }
  EXPECT_EQ(host->AllPlayers[3].CoinBalence, 15 - social::kGiftPrice);

  carol->Send(WifiGiftData{.Receiver_id = 0, .GiftID = 2});   // 5 coins left
  alice->Send(WifiGiftData{.Receiver_id = 2, .GiftID = 0});   // nobody in seat 2
  alice->Send(WifiGiftData{.Receiver_id = 1, .GiftID = 99});  // no such gift
  Pump();
  for (TestPhone* phone : {alice, bob, carol}) {
    EXPECT_EQ(phone->Count<WifiGiftData>(), 1) << "no phone hears a refused gift";
  }
  // Still 5: a refused gift costs nothing.
  EXPECT_EQ(host->AllPlayers[3].CoinBalence, 5);
}

}  // namespace
}  // namespace multiplayer::testing
