/*
 * Drives the sign-in, the score reports and the leaderboard popup through the engine, with two
 * fixtures. The first swaps in a games service that holds its sign-in callbacks until the test
 * answers them, so a hand can be settled before or after the answer. The second starts the lobby
 * with the service already in place, which signs in at once, and reads the popup's rows back as
 * text. Both clear the static signed-in flag when they are built, because it outlives the engine
 * of a single test.
 */
#include "services/PlayGamesController.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/LobbyFixture.h"
#include "services/HighScorePopup.h"
#include "services/HighScoreRow.h"
#include "services/OutsideServices.h"
#include "services/PlayServices.h"
#include "table/SinglePlayerTableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services {
namespace {

using namespace std::chrono;

// A games service whose sign-in answers only when the test says so, and which notes every
// report it is given.
class SlowGamesService final : public GamesService {
 public:
  struct Report {
    int score;
    std::string board;
    // Lets EXPECT_EQ compare whole lists of reports, order included.
    friend bool operator==(const Report&, const Report&) = default;
  };

  // Only queues the callback, so the client stays signed out however many frames pass before
  // AnswerSignIns runs.
  void SignIn(SignInDone done) override { pending_.push_back(std::move(done)); }
  bool IsSignedIn() const override { return signedIn_; }
  // A report made while signed out is left off the list but still answered, with false. The
  // callback may be empty.
  void ReportScore(int score, std::string_view boardId, ReportDone done) override {
    if (signedIn_) {
      reports.push_back({score, std::string(boardId)});
    }
    if (done) {
      done(signedIn_);
    }
  }
  void ReadBoard(std::string_view, int, RowsRead done) override { done({}); }

  void AnswerSignIns(bool signedIn) {
    // Set before the callbacks run, so one that asks IsSignedIn already sees the new state.
    signedIn_ = signedIn;
    // The list is emptied before the first call, so a callback that asks to sign in again cannot
    // disturb the loop; its request waits for the next answer.
    for (SignInDone& done : std::exchange(pending_, {})) {
      if (done) {
        done(signedIn);
      }
    }
  }

  std::vector<Report> reports;

 private:
  std::vector<SignInDone> pending_;
  bool signedIn_ = false;
};

class ScoreReportTest : public table::testing::SinglePlayerTableFixture {
 protected:
  ScoreReportTest() {
    PlayGamesController::isSignedIn = false;
    auto games = std::make_unique<SlowGamesService>();
    // Taken before the move, which leaves `games` null.
    games_ = games.get();
    // Must come before the two clients are made and stepped, or their sign-in would go to another
    // service.
    Outside().SetGames(std::move(games));
    PlayGamesController::Of(engine);
    PlayServices::Of(engine);
    engine.Step(engine.FrameLength());  // the clients start and ask to sign in
  }

  OutsideServices& Outside() { return OutsideServices::Of(engine); }

  // A won hand of 500: the stored balance grows by 500 each time.
  void PlayAWinningHand() {
    // Two tens against a ten and a seven: 20 beats 17.
    StackShoe({table::testing::Rank(10), table::testing::Rank(10), table::testing::Rank(10),
               table::testing::Rank(7)});
    BetAndDeal(500);
    engine.Advance(3.0);
    Manager().RoundFinished();
    engine.Advance(7.0);
  }

  SlowGamesService* games_ = nullptr;  // owned by the outside services
};

TEST_F(ScoreReportTest, AHandSettledBeforeTheSignInIsAnsweredReportsNothing) {
  PlayAWinningHand();
  // The hand is counted in the preferences even though no report went out.
  EXPECT_EQ(engine.Preferences().GetInt("TotalGameCount"), 1);
  EXPECT_TRUE(games_->reports.empty());
  EXPECT_FALSE(PlayGamesController::isSignedIn);
}

TEST_F(ScoreReportTest, AfterTheSignInEverySettledHandReportsTheBalanceAndTheHandsPlayed) {
  games_->AnswerSignIns(true);
  EXPECT_TRUE(PlayGamesController::isSignedIn);
  PlayAWinningHand();
  PlayAWinningHand();
  const OperatorSettings& settings = Outside().Settings();
  // Each hand reports twice, the balance first. From 100000, two wins of 500 give 100500 and
  // 101000, while the count goes from 1 to 2. Comparing the whole list also rules out extra
  // reports.
  EXPECT_EQ(games_->reports, (std::vector<SlowGamesService::Report>{
                                 {100500, settings.coinsBoardId},
                                 {1, settings.handsPlayedBoardId},
                                 {101000, settings.coinsBoardId},
                                 {2, settings.handsPlayedBoardId},
                             }));
}

TEST_F(ScoreReportTest, AFailedSignInLeavesTheClientSignedOut) {
  games_->AnswerSignIns(false);
  EXPECT_FALSE(PlayGamesController::isSignedIn);
  PlayAWinningHand();
  EXPECT_TRUE(games_->reports.empty());
}

class LeaderboardScreenTest : public lobby::testing::LobbyFixture {
 protected:
  LeaderboardScreenTest() { PlayGamesController::isSignedIn = false; }

  // The `true` includes inactive objects, since the popup is hidden until it opens.
  HighScorePopup& Popup() { return *engine.FindObjectOfType<HighScorePopup>(true); }

  // "rank name score medal" per shown row, top to bottom.
  std::vector<std::string> ShownRows() {
    std::vector<const HighScoreRow*> rows;
    for (const HighScoreRow* row : engine.FindObjectsOfType<HighScoreRow>()) {
      rows.push_back(row);
    }
    // Sorted by height, as the search promises no order; a larger y is further up.
    std::sort(rows.begin(), rows.end(), [](const HighScoreRow* a, const HighScoreRow* b) {
      return a->GetGameObject().GetTransform().LocalPosition().y >
             b->GetGameObject().GetTransform().LocalPosition().y;
    });
    std::vector<std::string> shown;
    shown.reserve(rows.size());
    for (const HighScoreRow* row : rows) {
      shown.push_back(row->PlayerRank->GetText() + " " + row->PlayerNameLabel->GetText() + " " +
                      row->PlayerScore->GetText() + " " + row->Medal->GetSprite()->name);
    }
    return shown;
  }

  void ReportAs(const char* name, int score) {
    // A report carries no name of its own, so the player's name has to be in place before the
    // score is sent.
    core::GameData::PlayerName = name;
    OutsideServices& outside = OutsideServices::Of(engine);
    outside.Games().ReportScore(score, outside.Settings().coinsBoardId, {});
  }
};

TEST_F(LeaderboardScreenTest, TheLobbysButtonOpensTheCoinsBoardWithItsRankedRows) {
  StartLobbyOn(2025y / March / 10);
  ASSERT_TRUE(PlayGamesController::isSignedIn) << "the local service signs in at once";
  ReportAs("Ada", 120000);
  ReportAs("Bo", 150000);
  ReportAs("Cy", 99000);
  // Would show up as a fourth row if the two boards were mixed.
  OutsideServices::Of(engine).Games().ReportScore(
      7, OutsideServices::Of(engine).Settings().handsPlayedBoardId, {});

  EXPECT_FALSE(Popup().popupStatus);
  ASSERT_TRUE(Control<engine::Button>("LeaderboardButton").Press());
  EXPECT_TRUE(Popup().popupStatus);
  // The scores came in as Ada, Bo, Cy, so the ranks follow the score and not the order of arrival.
  EXPECT_EQ(ShownRows(),
            (std::vector<std::string>{"1 Bo 150000 MedalGold", "2 Ada 120000 MedalSilver",
                                      "3 Cy 99000 MedalBronze"}));

  // Pressed again while open: the same rows, not a second copy.
  ASSERT_TRUE(Control<engine::Button>("LeaderboardButton").Press());
  EXPECT_EQ(ShownRows().size(), 3u);
}

TEST_F(LeaderboardScreenTest, TheClientsSurviveTheLobbyAndSignInOnce) {
  StartLobbyOn(2025y / March / 10);
  PlayGamesController* client = engine.FindObjectOfType<PlayGamesController>();
  ASSERT_NE(client, nullptr);
  StartLobbyOn(2025y / March / 11);
  EXPECT_EQ(engine.FindObjectsOfType<PlayGamesController>().size(), 1u);
  // The same pointer shows that the first client lived on, not that a new one replaced it.
  EXPECT_EQ(engine.FindObjectOfType<PlayGamesController>(), client);
  EXPECT_EQ(engine.FindObjectsOfType<PlayServices>().size(), 1u);
}

TEST_F(LeaderboardScreenTest, WithoutASignInTheButtonShowsNothing) {
  StartLobbyOn(2025y / March / 10);
  // Cleared after the lobby has started, because the local service has signed in by then.
  PlayGamesController::isSignedIn = false;
  ASSERT_TRUE(Control<engine::Button>("LeaderboardButton").Press());
  EXPECT_FALSE(Popup().popupStatus);
  EXPECT_FALSE(Popup().GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace services
