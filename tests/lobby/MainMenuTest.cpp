/*
 * Tests the main menu: the first-run grant, the deletion of player data, the automatic start of
 * single player and the choices that lead to other scenes. A test fills the preferences or
 * GameData, loads the start scene and presses buttons by name or lets time pass. A mode choice
 * takes effect at once, but its scene load waits for the button sound, so many checks sit a few
 * frames before or after such a moment. Preferences and GameData carry the results across scenes,
 * which is how a balance or mode reaches the lobby and the table.
 */
#include "core/GameAmounts.h"
#include "core/SceneNames.h"
#include "lobby/MainMenu.h"

#include "engine/Image.h"
#include "engine/RecordLog.h"
#include "engine/Text.h"
#include "lobby/AddCoins.h"
#include "lobby/MenuFixture.h"
#include "multiplayer/PracticeRoomEntry.h"
#include "presentation/GameAlert.h"
#include "table/CardPlayer.h"
#include "table/PlayerManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lobby::testing {
namespace {

using core::GameData;

constexpr double kButtonSound = 0.3;  // the menu scene's button sound, seconds
constexpr double kFrame = 1.0 / 60.0;

class MainMenuTest : public MenuFixture {
 protected:
  MainMenu& Menu() { return *engine.FindObjectOfType<MainMenu>(true); }
  engine::PreferenceStore& Store() { return engine.Preferences(); }
  // Copies each record into a string of its own, since ForEach hands out views that need not
  // outlast the call.
  std::vector<std::string> History() {
    std::vector<std::string> lines;
    engine.Records().ForEach([&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
  }
  // The history of a player who has only had the first-run grant.
  static std::vector<std::string> FirstRunHistory() {
    // The grant and the balance after it are the same amount, because a first run starts from
    // nothing.
    return {GrantEntry(core::GameAmounts::kFirstRunBalance, core::GameAmounts::kFirstRunBalance)};
  }
};

TEST_F(MainMenuTest, AFreshStoreHoldsNoCoinsUntilTheMenuIsCreated) {
  EXPECT_EQ(Store().GetInt("CoinsCount"), 0);
  // A missing key also reads as 0, so the key itself is checked to tell "no balance yet" from a
  // stored zero.
  EXPECT_FALSE(Store().HasKey("CoinsCount"));

  engine.LoadFirstScene(core::SceneNames::kStartScene);

  // No frame has been stepped since the load, so the grant belongs to the menu's creation and
  // later code can rely on the balance.
  EXPECT_EQ(Store().GetInt("CoinsCount"), core::GameAmounts::kFirstRunBalance);
  EXPECT_EQ(Store().GetInt("FirstTimePlayer"), 1);
  EXPECT_EQ(History(), FirstRunHistory()) << "the grant is on the record beside the coins";
  EXPECT_TRUE(GameData::FacebookStarted);
  EXPECT_TRUE(device->ScreenKeptAwake());
}

TEST_F(MainMenuTest, OnlyTheFirstRunIsGrantedUntilEverythingIsDeleted) {
  engine.LoadFirstScene(core::SceneNames::kStartScene);
  // An amount unlike the grant makes a second grant visible when the menu is loaded again.
  Store().SetInt("CoinsCount", 250);  // spent at the tables
  engine.LoadScene(core::SceneNames::kStartScene);
  engine.Step(kFrame);
  EXPECT_EQ(Store().GetInt("CoinsCount"), 250);

  // An extra record and a name give the deletion something to remove; otherwise the history would
  // equal a first run's already.
  engine.Records().Append(R"({"round":1})");
  Store().SetString("UserName", "Ada");

  // The button only asks; No keeps everything.
  Press("DeleteDataButton");
  auto* question = engine.Find("DeleteDataPopup");
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->ActiveSelf());
  Press("NoButton");
  EXPECT_FALSE(question->ActiveSelf());
  EXPECT_EQ(Store().GetInt("CoinsCount"), 250);

  // Yes deletes everything, starts the player afresh and says what it did.
  Press("DeleteDataButton");
  Press("YesButton");
  EXPECT_FALSE(question->ActiveSelf());
  EXPECT_FALSE(Store().HasKey("UserName"));
  EXPECT_EQ(History(), FirstRunHistory()) << "the old history is gone, the new grant recorded";
  EXPECT_EQ(Store().GetInt("CoinsCount"), core::GameAmounts::kFirstRunBalance);
  const auto* alert = engine.FindObjectOfType<presentation::GameAlert>();
  ASSERT_NE(alert, nullptr);
  EXPECT_NE(alert->ShownText().find("deleted"), std::string::npos) << alert->ShownText();
  EXPECT_EQ(engine.Find("ProfileName")->GetComponent<engine::Text>()->GetText(), "Guest");

  // Deleting wrote the first-run marker again along with the new grant, so the next menu must
  // leave these 40 coins alone.
  Store().SetInt("CoinsCount", 40);  // the grant is once again a first run's only
  engine.LoadScene(core::SceneNames::kStartScene);
  engine.Step(kFrame);
  EXPECT_EQ(Store().GetInt("CoinsCount"), 40);
}

TEST_F(MainMenuTest, OnlyTheFirstOpeningInARunStartsSinglePlayerByItself) {
  engine.LoadFirstScene(core::SceneNames::kStartScene);
  // The delay and the sound run one after the other; four more frames leave room for the scene
  // switch.
  engine.Advance(MainMenu::kAutomaticStartDelay + kButtonSound + 4 * kFrame);
  ASSERT_EQ(engine.ActiveSceneName(), core::SceneNames::kLevelScene);

  // Back from the lobby, the menu waits for the player.
  engine.LoadScene(core::SceneNames::kStartScene);
  engine.Step(kFrame);
  // Ten seconds go far beyond the automatic delay, so a second automatic start would have shown by
  // now.
  engine.Advance(10.0);
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kStartScene);
  Press("SinglePlayerButton");
  engine.Advance(kButtonSound + 4 * kFrame);
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kLevelScene);
}

TEST_F(MainMenuTest, AStoredBalanceIsNeverReplacedByTheFirstRunGrant) {
  struct StoredCase {
    const char* name;
    std::function<void(engine::PreferenceStore&)> store;
  };
  // In both cases the integer marker is not there as expected, but a balance is. The balance must
  // win over the missing marker, and the marker must read as 1 afterwards.
  const StoredCase cases[] = {
      {"marker stored as text",
       [](engine::PreferenceStore& store) {
         store.SetInt("CoinsCount", 123456);
         store.SetString("FirstTimePlayer", "1");
       }},
      {"marker missing beside a balance",
       [](engine::PreferenceStore& store) { store.SetInt("CoinsCount", 123456); }},
  };
  for (const StoredCase& stored : cases) {
    SCOPED_TRACE(stored.name);
    // Removes what the previous case and its menu stored, including a good marker that would hide
    // the situation under test.
    Store().DeleteAll();
    stored.store(Store());
    engine.LoadFirstScene(core::SceneNames::kStartScene);
    EXPECT_EQ(Store().GetInt("CoinsCount"), 123456);
    EXPECT_EQ(Store().GetInt("FirstTimePlayer"), 1);
  }
}

TEST_F(MainMenuTest, LeftAloneItStartsSinglePlayerAfterTwoSecondsAndTheButtonSound) {
  // Starting from the other mode makes the moment of the automatic choice visible: the value
  // changes to SinglePlayer.
  GameData::CurrentGameType = core::GameType::Multiplayer;
  engine.LoadFirstScene(core::SceneNames::kStartScene);

  engine.Advance(MainMenu::kAutomaticStartDelay - kFrame);
  EXPECT_EQ(GameData::CurrentGameType, core::GameType::Multiplayer);
  EXPECT_FALSE(GameData::ImgUrl.has_value());

  engine.Advance(2 * kFrame);  // the choice is made; the load waits for the sound
  EXPECT_EQ(GameData::CurrentGameType, core::GameType::SinglePlayer);
  EXPECT_EQ(GameData::PlayerBalence, core::GameAmounts::kFirstRunBalance);
  EXPECT_EQ(GameData::PlayerName, "Guest");
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kStartScene);

  // Up to here the clock has run delay - 1 frame + 2 frames + 0.3 s - 2 frames, which is one frame
  // short of the sound's end, so the menu must still be active.
  engine.Advance(kButtonSound - 2 * kFrame);
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kStartScene);
  engine.Advance(3 * kFrame);  // the background load switches a frame after it is asked for
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kLevelScene);
  EXPECT_NE(engine.Find(kLobbyMarker), nullptr);
}

TEST_F(MainMenuTest, TheAutomaticStartCarriesTheFirstRunBalanceToTheTable) {
  engine.LoadFirstScene(core::SceneNames::kStartScene);
  // Replaces the target before the automatic start is due, which takes the menu straight to the
  // table without a lobby visit.
  Menu().SceneName = core::SceneNames::kBlackJackSinglePlayer;

  engine.Advance(MainMenu::kAutomaticStartDelay + kButtonSound + 2 * kFrame);
  ASSERT_EQ(engine.ActiveSceneName(), core::SceneNames::kBlackJackSinglePlayer);
  engine.Advance(1.5);  // the table seats the local player

  const auto* manager = engine.FindObjectOfType<table::PlayerManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->OurPlayer.Get(), nullptr);
  // The seated player's coins are compared with the grant, so the balance has to survive the whole
  // way from the store to the table.
  EXPECT_EQ(manager->OurPlayer->COINBalence, core::GameAmounts::kFirstRunBalance);
  EXPECT_EQ(GameData::CurrentGameType, core::GameType::SinglePlayer);
}

TEST_F(MainMenuTest, AChoiceBeforeTheAutomaticStartIsTheOneThatHolds) {
  engine.LoadFirstScene(core::SceneNames::kStartScene);
  // The button is pressed 0.1 s before the automatic start, while its sound lasts 0.3 s. The
  // automatic start thus falls due while the chosen load is still waiting, and it must not turn
  // the mode back to SinglePlayer.
  engine.Advance(MainMenu::kAutomaticStartDelay - 0.1);
  Press("MultiPlayerButton");

  engine.Advance(kButtonSound + 2 * kFrame);
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kLevelScene);
  EXPECT_EQ(GameData::CurrentGameType, core::GameType::Multiplayer);
  EXPECT_FALSE(GameData::GamePlayWIthWifi);
}

// The choice leads to the lobby, where the player picks a table and then a room; the
// practice room installed in the program is one of the local-network lobby's rooms, never
// the menu's own way out.
TEST_F(MainMenuTest, TheLocalNetworkChoiceLeadsAGuestToTheLobbyAndKeepsTheMode) {
  std::vector<int> practiceRooms;
  multiplayer::PracticeRoomEntry::Install(engine, [&practiceRooms](engine::Engine&, int bots) {
    practiceRooms.push_back(bots);
    return true;
  });
  engine.LoadFirstScene(core::SceneNames::kStartScene);
  for (const bool internet : {false, true}) {
    SCOPED_TRACE(internet ? "with internet" : "without internet");
    device->SetInternetReachable(internet);
    // Cleared on each pass, so the flag found in the lobby was set by this press.
    GameData::GamePlayWIthWifi = false;
    Press("WifiButton");
    // Without a login question in the menu, a reachable internet changes nothing.
    engine.Advance(kButtonSound - 2 * kFrame);
    EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kStartScene) << "the sound plays first";
    // Together with the advance before it, this reaches two frames past the end of the sound,
    // enough for the switch.
    engine.Advance(4 * kFrame);
    EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kLevelScene);
    EXPECT_NE(engine.Find(kLobbyMarker), nullptr);
    EXPECT_EQ(GameData::CurrentGameType, core::GameType::Multiplayer);
    EXPECT_TRUE(GameData::GamePlayWIthWifi);
    // Waits for anything that might still be pending from the menu; the lobby must stay and no
    // room may open.
    engine.Advance(10.0);
    EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kLevelScene);
    EXPECT_TRUE(practiceRooms.empty());
    engine.LoadScene(core::SceneNames::kStartScene);
    engine.Step(kFrame);
  }
  // The installed function refers to the local vector, while the engine lives on after this body.
  // An empty function takes its place so that no dangling reference stays behind.
  multiplayer::PracticeRoomEntry::Install(engine, {});
}

TEST_F(MainMenuTest, QuittingAsksTheProgramToEndAndLoadsNothing) {
  for (const char* button : {"QuitButton", "ExitButton"}) {
    SCOPED_TRACE(button);
    engine.LoadFirstScene(core::SceneNames::kStartScene);
    // The device counts requests across both passes, so the comparison is with the count just
    // before the press.
    const int before = device->QuitRequests();
    Press(button);
    EXPECT_EQ(device->QuitRequests(), before + 1);
    EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kStartScene);
  }
}

TEST_F(MainMenuTest, TheImmediateAndTheRoutineLoadsOpenTheNamedScene) {
  engine.LoadFirstScene(core::SceneNames::kStartScene);
  // This load does not wait for the button sound: one frame is enough to reach the lobby.
  Menu().FBLoadScene();
  engine.Step(kFrame);
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kLevelScene);

  engine.LoadScene(core::SceneNames::kStartScene);
  engine.Step(kFrame);
  // The same load as a coroutine with the scene passed in. The menu is looked up again because the
  // scene was loaded anew in between.
  Menu().StartCoroutine(Menu().LoadScene(std::string(core::SceneNames::kBlackJackSinglePlayer)));
  engine.Step(kFrame);
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kBlackJackSinglePlayer);
}

TEST_F(MainMenuTest, TheSceneFlowRunsFromTheIntroThroughTheLogoToTheMenu) {
  engine.LoadFirstScene(core::SceneNames::kIntroScene);
  engine.Advance(3.0 - kFrame);
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kIntroScene);
  // The progress image must stay disabled and empty during the intro, checked one frame before its
  // 3 seconds are over.
  EXPECT_FALSE(engine.Find("ProgressImg")->GetComponent<engine::Image>()->Enabled());
  EXPECT_FLOAT_EQ(engine.Find("ProgressImg")->GetComponent<engine::Image>()->FillAmount(), 0.0f);

  engine.Advance(3 * kFrame);
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kLogoScene);
  // The grant comes with the menu, so passing through the intro and the logo must not create a
  // balance.
  EXPECT_EQ(Store().GetInt("CoinsCount"), 0);  // the menu is not made yet

  engine.Advance(scenes::kLogoShownFor + 2 * kFrame);
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kStartScene);
  EXPECT_EQ(Store().GetInt("CoinsCount"), core::GameAmounts::kFirstRunBalance);
}

}  // namespace
}  // namespace lobby::testing
