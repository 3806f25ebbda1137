/*
 * Drives the table's ad script through its ways of meeting a video: the plain one that a table
 * reset brings by the total of hands played, the rewarded one behind the free-coins popup, and the
 * second service's finish reports. Tests set the hands total and call the spawner's reset
 * directly, or play real rounds, then ask whether the video card is up. Loops over cases reopen
 * the table in each pass, so no balance or open popup carries over.
 */
#include "AdsTableFixture.h"

#include "core/GameData.h"

#include <vector>

namespace services::testing {
namespace {

using core::ChipType;
using table::testing::Rank;
using Totals = std::vector<int>;

class AdsScriptTest : public AdsTableFixture {
 protected:
  // The totals of hands played, 1 to 30, at whose table reset a plain video came.
  Totals TotalsWithAPlainVideo() {
    Totals shown;
    for (int total = 1; total <= 30; ++total) {
      core::GameData::NumberofGamesPlayed = total;
      Spawner().ResetAll();
      if (VideoUp()) {
        shown.push_back(total);
        // The video must be closed before the next pass: one left up would be counted for the
        // following total too. Closing also lets the next ad load.
        EXPECT_TRUE(WatchAndClose()) << "at total " << total;
      }
      engine.Advance(kResetToBetting);
    }
    return shown;
  }

  int StoredCoins() { return engine.Preferences().GetInt("CoinsCount"); }
  double RealTime() const { return engine.GetClock().UnscaledTime(); }
  // Takes a target on the unscaled clock and advances by what is left, so time already spent on a
  // video or a popup is not counted twice.
  void AdvanceRealTo(double time) { engine.Advance(time - RealTime()); }

  // A one-hand round against the dealer's 17, or a split pair of tens played out; ends
  // just after the table reset.
  ::testing::AssertionResult PlayRound(bool split) {
    // A split needs a pair, so the first card becomes a 10 beside the player's other 10. Without a
    // split, 9 and 10 stand at 19 against the dealer's 17.
    const int first = split ? 10 : 9;
    if (auto dealt =
            BetAndPressDeal({ChipType::Hundred}, {Rank(first), Rank(10), Rank(10), Rank(7)});
        !dealt) {
      return dealt;
    }
    if (split) {
      // One ten for each half of the pair, so both hands make 20 and each is still open for its
      // own stand.
      StackShoe({Rank(10), Rank(10)});
      if (!Press(Controls().SplitButton)) {
        return ::testing::AssertionFailure() << "Split could not be pressed";
      }
    }
    for (int hand = 0; hand < (split ? 2 : 1); ++hand) {
      engine.Advance(kHandSwitch + kMargin);
      if (!Press(Controls().StandButton)) {
        return ::testing::AssertionFailure() << "Stand could not be pressed";
      }
    }
    if (auto settled = RunUntilSettled(); !settled) {
      return settled;
    }
    // Stops just past the reset, since that is when the plain video is due and VideoUp can be
    // asked.
    engine.Advance(kSettlementToReset + kMargin);
    return ::testing::AssertionSuccess();
  }
};

TEST_F(AdsScriptTest, PlainVideosComeAtEveryMultipleOfTheCadenceAndGrantNothing) {
  // A remote 0 is present but cannot serve as a cadence, so it must give the same totals as no
  // setting at all.
  const struct {
    const char* what;
    std::optional<int> adCount;
    Totals expected;
  } cases[] = {
      {"no remote setting", std::nullopt, {10, 20, 30}},
      {"a remote 0 keeps the default", 0, {10, 20, 30}},
      {"a remote 5", 5, {5, 10, 15, 20, 25, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReopenTableWithAdCount(c.adCount);
    const int balance = Balance();
    const int stored = StoredCoins();
    EXPECT_EQ(TotalsWithAPlainVideo(), c.expected);
    EXPECT_EQ(Balance(), balance) << "a plain video watched to its end pays nothing";
    EXPECT_EQ(StoredCoins(), stored);
  }
}

// The total stays at 10 between the two resets, so the choice rests on the total itself and not on
// a change in it.
TEST_F(AdsScriptTest, AResetAtTheSameMultipleShowsThePlainVideoAgain) {
  core::GameData::NumberofGamesPlayed = 10;
  Spawner().ResetAll();
  ASSERT_TRUE(WatchAndClose());
  engine.Advance(kResetToBetting);
  Spawner().ResetAll();  // a round in which the local player had no hand
  EXPECT_TRUE(VideoUp());
}

// One hand takes the stored 9 to 10, a multiple of the default cadence. A split counts as two
// hands, so the total goes from 9 to 11 and no reset sees 10.
TEST_F(AdsScriptTest, PlayedHandsBringThePlainVideoButASplitPastAMultipleDoesNot) {
  const struct {
    const char* what;
    bool split;
    int total;
    bool video;
  } cases[] = {
      {"one hand from 9 to 10", false, 10, true},
      {"a split pair from 9 to 11", true, 11, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReopenTableWith(kStartBalance);
    engine.Preferences().SetInt("TotalGameCount", 9);
    ASSERT_TRUE(PlayRound(c.split));
    EXPECT_EQ(engine.Preferences().GetInt("TotalGameCount"), c.total);
    EXPECT_EQ(VideoUp(), c.video);
  }
}

TEST_F(AdsScriptTest, ARewardedVideoPaysOnceAndTheButtonRestsThirtySecondsOfRealTime) {
  // A stopped game clock must not hold the pause: it runs on real time.
  engine.GetClock().SetTimeScale(0.0);
  ASSERT_TRUE(OpenAdPopup());
  ASSERT_TRUE(WatchButton().Press());
  // The pause is measured from the end of the video, and is probed one margin before and one
  // margin after it runs out.
  const double rewardAt = RealTime() + LocalAdNetwork::kVideoSeconds;
  EXPECT_FALSE(WatchButton().CanBePressed()) << "the ad is playing";
  const int balance = Balance();
  ASSERT_TRUE(WatchAndClose());
  EXPECT_EQ(Balance(), balance + AdsScript::kRewardCoins);
  EXPECT_EQ(core::GameData::PlayerBalence, Balance());
  EXPECT_EQ(StoredCoins(), Balance());
  EXPECT_EQ(AlertText(), "You have got 5000 coins");
  EXPECT_FALSE(AdPopup().IsOpen());
  ASSERT_TRUE(Network().IsLoaded()) << "the next ad is loaded at once";

  ASSERT_TRUE(OpenAdPopup());
  EXPECT_FALSE(WatchButton().Press()) << "a second video within the pause is refused";
  AdvanceRealTo(rewardAt + AdsScript::kRewardPauseSeconds - kMargin);
  EXPECT_FALSE(WatchButton().CanBePressed());
  AdvanceRealTo(rewardAt + AdsScript::kRewardPauseSeconds + kMargin);
  ASSERT_TRUE(WatchButton().Press());
  ASSERT_TRUE(WatchAndClose());
  EXPECT_EQ(Balance(), balance + 2 * AdsScript::kRewardCoins) << "one reward per video";
  EXPECT_FALSE(WatchButton().CanBePressed()) << "the second reward starts its own pause";
}

TEST_F(AdsScriptTest, AFailedLoadLeavesTheButtonUnusableAndShowsNothing) {
  // The ad already loaded is not affected, so the first video still plays; only the load after its
  // close meets the failure.
  Network().SetLoadsFail(true);
  core::GameData::NumberofGamesPlayed = 10;
  Spawner().ResetAll();
  ASSERT_TRUE(WatchAndClose());  // the reload after the close fails
  EXPECT_FALSE(Network().IsLoaded());
  ASSERT_TRUE(OpenAdPopup());
  EXPECT_FALSE(WatchButton().Press());
  // Called directly, past the button, so the script itself must decline to show an ad that is not
  // loaded.
  Ads().ShowRewardedVideo();
  Ads().ShowVideo();
  EXPECT_FALSE(VideoUp());

  Network().SetLoadsFail(false);
  engine.Advance(60.0);
  EXPECT_FALSE(WatchButton().CanBePressed()) << "nothing retries a failed load";
  engine.Advance(kResetToBetting);
  // The total is still 10, so a plain video would be due here; the unloaded ad is what keeps it
  // away.
  Spawner().ResetAll();
  EXPECT_FALSE(VideoUp());
  EXPECT_EQ(Balance(), kStartBalance);
}

TEST_F(AdsScriptTest, TheSecondServicePaysOnlyAFinishedRewardedPlacementAndRestsNot) {
  const struct {
    const char* what;
    const char* placement;
    VideoAdResult result;
    int paid;
  } cases[] = {
      {"finished rewarded placement", "FreeCoinsAd", VideoAdResult::Finished, 5000},
      {"skipped", "FreeCoinsAd", VideoAdResult::Skipped, 0},
      {"failed", "FreeCoinsAd", VideoAdResult::Failed, 0},
      {"another placement", "video", VideoAdResult::Finished, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReopenTableWith(kStartBalance);
    ASSERT_TRUE(VideoService().IsInitialized());
    EXPECT_FALSE(VideoService().TestMode());
    ASSERT_TRUE(OpenAdPopup());
    VideoService().ReportFinished(c.placement, c.result);
    EXPECT_EQ(Balance(), kStartBalance + c.paid);
    EXPECT_EQ(AdPopup().IsOpen(), c.paid == 0);
    EXPECT_TRUE(WatchButton().Interactable()) << "no pause follows";
  }
}

TEST_F(AdsScriptTest, TheScriptLeavesTheSecondServiceWhenItGoes) {
  ASSERT_EQ(VideoService().ListenerCount(), 1U);
  // Only the script component goes. The service on the same object lives on, so its listeners can
  // be counted and a late report sent to it.
  engine.Destroy(Ads());
  NextFrame();
  EXPECT_EQ(VideoService().ListenerCount(), 0U);
  VideoService().ReportFinished("FreeCoinsAd", VideoAdResult::Finished);
  EXPECT_EQ(Balance(), kStartBalance);
}

}  // namespace
}  // namespace services::testing
