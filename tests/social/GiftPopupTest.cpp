/*
 * Tests gifts from choosing one in the popup to its flight across the table and its place in the
 * round's history entry. The fixture answers GiftSent by calling ReciveGift, so one SendGift
 * covers the payment, the event and the flight. Other tests call ReciveGift directly, as for a
 * gift relayed from another phone, and the last one steps a single DummyGift through its path. A
 * gift costs 10 coins, and the local player starts with 100000.
 */
#include "social/GiftPopup.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RecordLog.h"
#include "social/DummyGift.h"
#include "social/GIftSelection.h"
#include "social/PlayerGift.h"
#include "social/PlayerPanels.h"
#include "social/SocialTableFixture.h"
#include "social/UserInfo.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace social::testing {
namespace {

class GiftPopupTest : public SocialTableFixture {
 protected:
  GiftPopupTest() {
    // The host's relay back to the sending phone, without a host.
    Gifts().GiftSent.Add([this](int receiver, int gift) {
      // Recorded before the relay, so sent shows what the popup asked for whether or not a gift
      // then flies.
      sent.emplace_back(receiver, gift);
      Panels().ReciveGift(kLocalSeat, receiver, gift);
    });
  }

  // Passing true also finds the popup while it is inactive, as it is after sending.
  GiftPopup& Gifts() { return *engine.FindObjectOfType<GiftPopup>(true); }
  PlayerPanels& Panels() { return *engine.FindObjectOfType<PlayerPanels>(); }
  std::vector<DummyGift*> Flights() { return engine.FindObjectsOfType<DummyGift>(); }
  bool SendEnabled() { return Gifts().SendButton->Interactable(); }
  void Choose(int gift) { Gifts().PlayerGifts.at(static_cast<std::size_t>(gift))->OnClick(); }

  // Bob sits in seat 3, his panel is up, and the popup is aimed at him.
  void OpenForBob(int bobsBalance = 500) {
    SeatOther("Bob", bobsBalance);
    // Panels appear on a timed refresh, so the clock moves just past one interval to give Bob his
    // before the popup opens.
    engine.Advance(PlayerPanels::kRefreshInterval + 0.01);
    Gifts().ReciverId = kOtherSeat;
    Gifts().SetPopupStatusTo(true);
  }

  std::vector<std::pair<int, int>> sent;
  // Stands at the player's turn and reads the round's history entry once it is written.
  nlohmann::json StandAndReadTheEntry() {
    EXPECT_TRUE(engine.AdvanceUntil([&] { return Manager().ControlsOffered(); }, 10.0));
    Manager().OnPlayerStand();
    engine::RecordLog& log = engine.Records();
    engine.AdvanceUntil([&] { return log.Count() == 1; }, 15.0);
    EXPECT_EQ(log.Count(), 1U);
    // An empty object keeps the parse valid when no record was written, so the test fails on its
    // checks instead of on an exception.
    std::string line = "{}";
    log.ForEach([&](std::string_view record) { line = record; });
    return nlohmann::json::parse(line);
  }
};

TEST_F(GiftPopupTest, PressingTheChosenGiftAgainUnchoosesIt) {
  OpenForBob();
  EXPECT_FALSE(SendEnabled()) << "nothing chosen yet";
  Choose(2);
  EXPECT_TRUE(SendEnabled());
  EXPECT_TRUE(Gifts().Selection->GetGameObject().ActiveSelf());
  // The marker is moved onto the chosen gift, so the two share their x position.
  EXPECT_FLOAT_EQ(Gifts().Selection->GetTransform().LocalPosition().x,
                  Gifts().PlayerGifts[2]->GetTransform().LocalPosition().x);
  Choose(4);
  EXPECT_FALSE(Gifts().PlayerGifts[2]->Selected);
  EXPECT_TRUE(Gifts().PlayerGifts[4]->Selected);
  Choose(4);
  EXPECT_FALSE(SendEnabled());
  EXPECT_FALSE(Gifts().Selection->GetGameObject().ActiveSelf());
  // Called directly, past the disabled button, to show that SendGift itself refuses when nothing
  // is chosen.
  Gifts().SendGift();
  EXPECT_TRUE(sent.empty()) << "nothing is sent without a chosen gift";
}

TEST_F(GiftPopupTest, ABalanceOfExactlyTheCostPaysOneGiftStoredAndListedInTheRound) {
  StackShoe({Rank(10), Rank(11), Rank(12), Rank(13)});  // 20 against 20: a push
  BetAndDeal(99990);                                    // leaves exactly 10 coins
  OpenForBob();
  Choose(1);
  Gifts().SendGift();
  // The bet of 99990 leaves 10 and the gift takes them. The shown balance, the GameData value and
  // the stored preference must agree after the payment.
  EXPECT_EQ(Player().ScoreCtrl->GetBalence(), 0);
  EXPECT_EQ(core::GameData::PlayerBalence, 0);
  EXPECT_EQ(engine.Preferences().GetInt("CoinsCount"), 0) << "stored like every change";
  EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{kOtherSeat, 1}}));
  EXPECT_EQ(AlertText(), "Coins reduced");
  EXPECT_FALSE(Gifts().GetGameObject().ActiveSelf()) << "the popup closes after sending";
  ASSERT_EQ(Flights().size(), 1U);
  EXPECT_EQ(Spawner().AllPlayers[kOtherSeat]->ScoreCtrl->GetBalence(), 500)
      << "the receiver gets nothing";

  Gifts().SetPopupStatusTo(true);
  Choose(0);
  Gifts().SendGift();
  EXPECT_EQ(AlertText(), "You don't have enough balence");
  EXPECT_EQ(sent.size(), 1U);
  EXPECT_EQ(Flights().size(), 1U) << "no second gift flies";

  const nlohmann::json entry = StandAndReadTheEntry();
  EXPECT_EQ(entry["gifts_paid"], 10);
  EXPECT_EQ(entry["balance_before"], 100000);
  // 100000 less the bet of 99990 and the gift of 10 is 0, and the push returns 99990.
  EXPECT_EQ(entry["balance_after"], 100000 - 10) << "the push returned the stake";
}

TEST_F(GiftPopupTest, AGiftPaidBetweenRoundsOpensTheNextRoundsEntry) {
  OpenForBob();
  Choose(0);
  Gifts().SendGift();
  EXPECT_EQ(Player().ScoreCtrl->GetBalence(), 100000 - 10);
  StackShoe({Rank(10), Rank(11), Rank(12), Rank(13)});  // 20 against 20: a push
  BetAndDeal(500);
  const nlohmann::json entry = StandAndReadTheEntry();
  // The gift was paid before the deal, yet the entry starts from 100000 and not 99990. Listing it
  // under gifts_paid makes the entry add up: 100000 - 10 - 500 + 500 = 99990.
  EXPECT_EQ(entry["balance_before"], 100000) << "the balance before the gift";
  EXPECT_EQ(entry["gifts_paid"], 10);
  EXPECT_EQ(entry["balance_after"], 100000 - 10);
}

TEST_F(GiftPopupTest, AGiftFromAnotherPlayerLowersOnlyTheSendersShownBalance) {
  OpenForBob(15);
  ASSERT_NE(Panels().ReciveGift(kOtherSeat, kLocalSeat, 3), nullptr);
  // Bob's 15 coins drop to 5. The second gift costs more than that, so it flies without lowering
  // the balance again.
  EXPECT_EQ(Spawner().AllPlayers[kOtherSeat]->ScoreCtrl->GetBalence(), 5);
  EXPECT_EQ(Player().ScoreCtrl->GetBalence(), 100000);
  ASSERT_NE(Panels().ReciveGift(kOtherSeat, kLocalSeat, 3), nullptr)
      << "the host relayed it, so it flies";
  EXPECT_EQ(Spawner().AllPlayers[kOtherSeat]->ScoreCtrl->GetBalence(), 5)
      << "a shown balance below the cost stays";
  EXPECT_EQ(Panels().ReciveGift(kOtherSeat, 0, 3), nullptr) << "no panel at seat 0";
}

TEST_F(GiftPopupTest, AGiftRelayedBeforeThePanelsNextLookStillFliesAndIsPaid) {
  SeatOther("Bob", 500);  // sat a moment ago: no panel yet
  // No time has passed since Bob sat down, so the refresh that would give him a panel has not run.
  ASSERT_EQ(Panels().PanelOf(kOtherSeat), nullptr);
  EXPECT_NE(Panels().ReciveGift(kOtherSeat, kLocalSeat, 1), nullptr);
  EXPECT_EQ(Spawner().AllPlayers[kOtherSeat]->ScoreCtrl->GetBalence(), 490);
  // The null result means only that nothing flies: the sender's balance still goes down by 10.
  EXPECT_EQ(Panels().ReciveGift(kLocalSeat, 4, 1), nullptr) << "nobody in seat 4 to fly to";
  EXPECT_EQ(Player().ScoreCtrl->GetBalence(), 100000 - 10)
      << "the host took the price; this phone's book follows it";
}

TEST_F(GiftPopupTest, TheGiftFliesAHalfEllipseAndGoesAbout3SecondsLater) {
  struct FlightCase {
    engine::Vector3 end;
    float radius;
    engine::Vector3 top;    // at 90 degrees
    engine::Vector3 final;  // at 180 degrees
  };
  // The radius is half the straight distance, with the sign of the x direction. For (-300, 400)
  // the distance is 500, so it is -250. At 90 degrees x equals the radius, and y is half the climb
  // plus half the radius size: 200 + 125 = 325. At 180 degrees x is twice the radius, -500, and y
  // is the end's 400.
  const FlightCase cases[] = {
      {{400, 0, 0}, 200.0f, {200, 100, 0}, {400, 0, 0}},
      {{-300, 400, 0}, -250.0f, {-250, 325, 0}, {-500, 400, 0}},
  };
  for (const FlightCase& c : cases) {
    engine::GameObject& object = engine.CreateObject("Flight");
    object.AddComponent<engine::Image>();
    auto& gift = object.AddComponent<DummyGift>();
    // The gift removes itself during the test, so later reads go through this weak handle and not
    // through the reference.
    const engine::Weak<DummyGift> alive = gift;
    const double start = engine.GetClock().Time();
    gift.SetTransitionPositionsAndAnimate({0, 0, 0}, c.end, 0);
    EXPECT_FLOAT_EQ(gift.Radius, c.radius);
    // Takes seconds since the start and advances by what is still to go, so calls must come in
    // rising order. The extra millisecond carries the clock past a step due at exactly that time.
    // A gift that is gone reads as the zero vector.
    const auto at = [&](double seconds) {
      engine.Advance(start + seconds + 0.001 - engine.GetClock().Time());
      const DummyGift* live = alive.Get();
      return live != nullptr ? live->GetTransform().LocalPosition() : engine::Vector3{};
    };
    // The flight waits 1 second and then turns 10 degrees every 0.05 seconds, so 90 degrees is
    // step 9, at 1.45 seconds.
    const engine::Vector3 top = at(1.0 + 9 * 0.05);
    EXPECT_NEAR(top.x, c.top.x, 0.01f);
    EXPECT_NEAR(top.y, c.top.y, 0.01f);
    const engine::Vector3 final = at(1.0 + 18 * 0.05);
    EXPECT_NEAR(final.x, c.final.x, 0.01f);
    EXPECT_NEAR(final.y, c.final.y, 0.01f);
    // The 190-degree step falls at 1.95 seconds and the removal at 2.95, which 2.9 and 3.0
    // enclose.
    at(2.9);
    EXPECT_TRUE(alive);
    at(3.0);
    EXPECT_FALSE(alive) << "removed 1 s after the 190-degree step";
  }
}

}  // namespace
}  // namespace social::testing
