/*
 * Checks that seat panels follow the table's state and that the player popup shows the right
 * figures and actions. PlayerPanels looks at the table at intervals, so a test changes a player,
 * advances by one look and then reads the panel's texts. A rise in balance also needs time to
 * count up, while a drop is there after the look alone. Tapping a panel fills the popup, which in
 * turn sets the gift's receiver and works on the shared MuteList.
 */
#include "social/UserInfo.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "social/GiftButton.h"
#include "social/GiftPopup.h"
#include "social/PlayerPanels.h"
#include "social/PlayerProperties.h"
#include "social/SocialTableFixture.h"
#include "table/SeatButtonsCtrl.h"

#include <gtest/gtest.h>

#include <string>

namespace social::testing {
namespace {

class UserInfoTest : public SocialTableFixture {
 protected:
  // Slightly longer than the refresh interval, so at least one refresh falls inside the advance.
  static constexpr double kOneLook = PlayerPanels::kRefreshInterval + 0.01;
  // One step more than the count takes, so the final figure has been written when the text is
  // read.
  static constexpr double kCountUp = UserInfo::kCountStepInterval * (UserInfo::kCountSteps + 1);

  PlayerPanels& Panels() { return *engine.FindObjectOfType<PlayerPanels>(); }
  // PanelOf gives null for an empty seat, so tests check it before relying on this where the
  // panel's existence is in question.
  UserInfo& Panel(int seat) { return *Panels().PanelOf(seat); }
  PlayerProperties& Popup() { return *engine.FindObjectOfType<PlayerProperties>(true); }
  std::string Balance(int seat) { return Panel(seat).CoinBalence->GetText(); }
  std::string Bet(int seat) { return Panel(seat).BetAmount->GetText(); }
  bool BetBadgeShown(int seat) { return Panel(seat).BetBg->GetGameObject().ActiveSelf(); }
  bool GiftOffered() { return Popup().giftButton->GetGameObject().ActiveSelf(); }
};

TEST_F(UserInfoTest, ThePanelFollowsBetsPayoutsAndGifts) {
  ASSERT_NE(Panels().PanelOf(kLocalSeat), nullptr);
  EXPECT_EQ(Panel(kLocalSeat).PlayerName->GetText(), "Alice");
  EXPECT_EQ(Balance(kLocalSeat), "100000");
  EXPECT_EQ(Bet(kLocalSeat), "");
  EXPECT_FALSE(BetBadgeShown(kLocalSeat)) << "no bet, no badge";

  // Cards go alternately to player and dealer: ace and king make the blackjack, 9 and 7 the
  // dealer's 16.
  StackShoe({Rank(1), Rank(9), Rank(13), Rank(7)});  // a blackjack against 16
  BetAndDeal(1000);
  engine.Advance(kOneLook);
  EXPECT_EQ(Balance(kLocalSeat), "99000") << "a stake shows at once";
  EXPECT_EQ(Bet(kLocalSeat), "1000");
  EXPECT_TRUE(BetBadgeShown(kLocalSeat));

  engine.AdvanceUntil([&] { return Player().ScoreCtrl->GetBalence() > 100000; }, 10.0);
  // The stake comes back with three to two on top: 99000 + 1000 + 1500 = 101500.
  ASSERT_EQ(Player().ScoreCtrl->GetBalence(), 101500);
  // First a look to notice the new balance, then the time to count up to it.
  engine.Advance(kOneLook + kCountUp);
  EXPECT_EQ(Balance(kLocalSeat), "101500") << "the payout counts up to the new balance";

  SeatOther("Bob", 500);
  engine.Advance(kOneLook);
  ASSERT_NE(Panels().PanelOf(kOtherSeat), nullptr);
  EXPECT_EQ(Balance(kOtherSeat), "500");
  // The arguments are sender, receiver and gift. Bob pays 10, so 500 becomes 490.
  Panels().ReciveGift(kOtherSeat, kLocalSeat, 0);
  engine.Advance(kOneLook);
  EXPECT_EQ(Balance(kOtherSeat), "490") << "the sender paid for the gift";
  EXPECT_EQ(Balance(kLocalSeat), "101500") << "the receiver gets nothing";

  // Waits for the round to clear the bet, as the badge stays until the amount is back to 0.
  engine.AdvanceUntil([&] { return Player().ScoreCtrl->GetBetAmount(0) == 0; }, 15.0);
  engine.Advance(kOneLook);
  EXPECT_EQ(Bet(kLocalSeat), "");
  EXPECT_FALSE(BetBadgeShown(kLocalSeat));
}

TEST_F(UserInfoTest, ThePopupShowsLevelAndStatisticsAndOffersGiftsOnlyToOthers) {
  struct PlayCase {
    int games;
    const char* level;
    const char* played;
  };
  // The hands shown are one more than the games passed in, so 120 reads as 121 and a newcomer
  // starts at 1.
  const PlayCase cases[] = {
      {120, "Level : 3", "Total hand played : 121"},
      {0, "Level : 1", "Total hand played : 1"},
  };
  for (const PlayCase& c : cases) {
    Popup().ShowPlayerProperties(nullptr, "Bob", "500", false, c.games, 7, kOtherSeat);
    EXPECT_EQ(Popup().gameLevel->GetText(), c.level);
    EXPECT_EQ(Popup().TotalPlays->GetText(), c.played);
    EXPECT_EQ(Popup().CurrentPlays->GetText(), "Total winnings : 7");
  }
  EXPECT_TRUE(GiftOffered());
  // Opening the popup has already aimed the gift popup at the seat shown.
  EXPECT_EQ(engine.FindObjectOfType<GiftPopup>(true)->ReciverId, kOtherSeat);

  Popup().ShowPlayerProperties(nullptr, "Alice", "1", true, 0, 0, kLocalSeat);
  EXPECT_FALSE(GiftOffered()) << "no gift to oneself";
  Player().PlayerSitted = false;
  // The same call offered the gift above, so only the local player's standing can have hidden it.
  Popup().ShowPlayerProperties(nullptr, "Bob", "500", false, 0, 0, kOtherSeat);
  EXPECT_FALSE(GiftOffered()) << "no gift while standing";
}

TEST_F(UserInfoTest, TappingAPanelOpensItsPlayersPopupAndHidesTheSeats) {
  SeatOther("Bob", 750).TotalGamesPlayed = 60;
  // Panels stay hidden until the table is shared; this also advances past a refresh, which gives
  // Bob his panel before it is tapped.
  ShareTable();
  EXPECT_TRUE(Panel(kLocalSeat).GetGameObject().ActiveSelf());
  engine::Button& button = *Panel(kOtherSeat).PlayerPropButton.Get();
  ASSERT_TRUE(button.Press()) << "a seated player's panel takes taps";
  EXPECT_TRUE(Popup().GetGameObject().ActiveSelf());
  EXPECT_EQ(Popup().PlayerName->GetText(), "Bob");
  EXPECT_EQ(Popup().PlayerBalence->GetText(), "750");
  EXPECT_EQ(Popup().gameLevel->GetText(), "Level : 2");
  EXPECT_FLOAT_EQ(Popup().PlayerPhoto->GetSprite()->width, 96.0f)
      << "the panel's picture fills the popup's place";
  EXPECT_FALSE(engine.FindObjectOfType<table::SeatButtonsCtrl>(true)->SeatStatus);

  // Leaving takes two stages: a player who stands keeps a hidden panel, and only clearing the
  // seat's entry removes it. The hidden panel must be read before that, since afterwards PanelOf
  // gives null.
  Spawner().AllPlayers[kOtherSeat]->PlayerSitted = false;
  engine.Advance(kOneLook);
  EXPECT_FALSE(Panel(kOtherSeat).GetGameObject().ActiveSelf()) << "a player who stood is hidden";
  Spawner().AllPlayers[kOtherSeat] = {};
  engine.Advance(kOneLook);
  EXPECT_EQ(Panels().PanelOf(kOtherSeat), nullptr) << "an empty seat has no panel";
}

TEST_F(UserInfoTest, MutingFromThePopupLastsForTheRun) {
  Popup().ShowPlayerProperties(nullptr, "Bob", "500", false, 0, 0, kOtherSeat);
  EXPECT_TRUE(Popup().MuteButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(Popup().MuteLabel->GetText(), "Mute");
  Popup().MuteButton->Press();
  EXPECT_TRUE(MuteList::Of(engine).IsMuted("Bob"));
  EXPECT_EQ(Popup().MuteLabel->GetText(), "Unmute");
  Popup().ShowPlayerProperties(nullptr, "Alice", "1", true, 0, 0, kLocalSeat);
  EXPECT_FALSE(Popup().MuteButton->GetGameObject().ActiveSelf()) << "nobody mutes oneself";
  // The popup last showed Alice, so it is opened for Bob again before the toggle, which acts on
  // the player shown.
  Popup().ShowPlayerProperties(nullptr, "Bob", "500", false, 0, 0, kOtherSeat);
  Popup().ToggleMute();
  EXPECT_FALSE(MuteList::Of(engine).IsMuted("Bob"));
}

TEST_F(UserInfoTest, AtTheSinglePlayerTableNoPanelShowsButTheAmountPanelDoes) {
  engine.Advance(kOneLook);
  ASSERT_NE(Panels().PanelOf(kLocalSeat), nullptr);
  // The panel exists even here; only its visibility depends on the kind of table.
  EXPECT_FALSE(Panel(kLocalSeat).GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(engine.Find("PlayerAmount")->ActiveInHierarchy());
  ShareTable();
  EXPECT_TRUE(Panel(kLocalSeat).GetGameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace social::testing
