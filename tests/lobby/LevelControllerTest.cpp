/*
 * Tests the lobby's controller from the daily check at its start to the ways out of the lobby. A
 * typical test puts state into the preferences or GameData, calls StartLobbyOn for one visit on a
 * chosen day, presses controls or calls the controller, and steps the engine until the effect
 * shows. State meant for the daily check must be stored before that call, since the check has
 * already run when it returns. GameData and the preferences outlast a visit, which lets several
 * visits in one test build on each other.
 */
#include "LobbyFixture.h"

#include "core/GameAmounts.h"
#include "core/SceneNames.h"
#include "engine/AppServices.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/MemoryDevice.h"
#include "engine/Text.h"
#include "lobby/LevelButton.h"
#include "presentation/BasicPopup.h"
#include "table/CardPlayer.h"
#include "table/PlayerManager.h"

#include <fmt/format.h>

#include <vector>

namespace lobby::testing {
namespace {

using core::GameData;
using core::GameType;
using core::LevelType;

class LevelControllerTest : public LobbyFixture {};

// --- The daily check -------------------------------------------------------------------

TEST_F(LevelControllerTest, TheFirstLobbyStartBeginsAStreakAndOffersTheFirstDaysBonus) {
  StartLobbyOn(2025y / March / 10);

  EXPECT_EQ(Stored("GameStarted"), 1);
  EXPECT_EQ(StoredDate(), 2025y / March / 10);
  EXPECT_EQ(Stored("GameDay"), 1);
  EXPECT_EQ(Stored("ShareCount"), 0);
  EXPECT_EQ(Controller().GameDay, 1);
  EXPECT_TRUE(BonusShown());
  EXPECT_EQ(BonusPopup().BonusPoint, 5000);
}

TEST_F(LevelControllerTest, EachCalendarDayIsCountedAgainstTheLastCountedDay) {
  struct DayCase {
    const char* what;
    // The date the store holds before the visit. The check compares it with today as a whole date.
    year_month_day lastCounted;
    year_month_day today;
    int expectedDay;  // the stored streak day after the visit
    bool counted;     // a new day: the date moves, shares reset and the bonus opens
  };
  constexpr int kStreak = 3;
  // A day right after the stored one gives 3 + 1 = 4, a longer gap restarts at 1, and the same or
  // an earlier day changes nothing. January 5 to February 6 looks like a step from 5 to 6 if day
  // numbers alone are compared, yet 32 days have passed, so the streak restarts.
  const DayCase cases[] = {
      {"the next day", 2025y / March / 10, 2025y / March / 11, kStreak + 1, true},
      {"across a month end", 2025y / January / 31, 2025y / February / 1, kStreak + 1, true},
      {"across a year end", 2024y / December / 31, 2025y / January / 1, kStreak + 1, true},
      {"onto a leap day", 2024y / February / 28, 2024y / February / 29, kStreak + 1, true},
      {"a skipped day", 2025y / June / 5, 2025y / June / 7, 1, true},
      {"the next day number a month later", 2025y / January / 5, 2025y / February / 6, 1, true},
      {"the same day a year later", 2024y / March / 10, 2025y / March / 10, 1, true},
      {"the same day", 2025y / March / 10, 2025y / March / 10, kStreak, false},
      {"a clock set back a day", 2025y / March / 10, 2025y / March / 9, kStreak, false},
      {"a clock set back a year", 2025y / January / 1, 2024y / December / 31, kStreak, false},
  };
  // A count other than zero makes a reset to 0 distinguishable from a count left alone.
  constexpr int kShares = 7;
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.what);
    StoreStreak(c.lastCounted, kStreak, kShares);
    StartLobbyOn(c.today);

    EXPECT_EQ(Stored("GameDay"), c.expectedDay);
    EXPECT_EQ(Controller().GameDay, c.expectedDay);
    // After a clock set back, the later date stays stored. Were it replaced by the earlier one,
    // setting the clock forward again would count the same day twice.
    EXPECT_EQ(StoredDate(), c.counted ? c.today : c.lastCounted);
    EXPECT_EQ(Stored("ShareCount"), c.counted ? 0 : kShares);
    EXPECT_EQ(BonusShown(), c.counted);
    EXPECT_EQ(Stored("GameStarted"), 1);
  }
}

TEST_F(LevelControllerTest, ADayIsCountedOnceWhetherOrNotItsBonusWasAccepted) {
  StartLobbyOn(2025y / March / 10);  // day 1
  StartLobbyOn(2025y / March / 11);  // day 2, not accepted
  ASSERT_EQ(Stored("GameDay"), 2);

  // The stored date moved to March 11 at the previous start, not at acceptance, so this visit
  // finds the day already counted.
  StartLobbyOn(2025y / March / 11);
  EXPECT_EQ(Stored("GameDay"), 2) << "a second start on the same day grows nothing";
  EXPECT_FALSE(BonusShown());

  StartLobbyOn(2025y / March / 12);
  ASSERT_TRUE(BonusShown());
  BonusPopup().AcceptBonus();
  StartLobbyOn(2025y / March / 12);
  EXPECT_EQ(Stored("GameDay"), 3);
  EXPECT_FALSE(BonusShown());
  // The streak also grows after an accepted bonus: March 12 was day 3, so March 13 is day 4.
  StartLobbyOn(2025y / March / 13);
  EXPECT_EQ(Stored("GameDay"), 4);
}

TEST_F(LevelControllerTest, AStoredDayThatIsNoDateStartsANewStreak) {
  StoreStreak(2025y / March / 10, 4, 2);
  // Month 13 turns the stored date into an invalid one. With a valid March 10 this visit would
  // continue the streak from 4 to 5, so a result of 1 shows that the broken date was not used.
  engine.Preferences().SetInt("CurrentMonth", 13);
  StartLobbyOn(2025y / March / 11);

  EXPECT_EQ(Stored("GameDay"), 1);
  EXPECT_EQ(StoredDate(), 2025y / March / 11);
  EXPECT_TRUE(BonusShown());
}

// --- Entering the lobby and leaving it ------------------------------------------------

TEST_F(LevelControllerTest, TheLobbyStartsWithTheStoredNameAndWithoutPrivateRoomOrInvitation) {
  engine.Preferences().SetString("UserName", "Ada");
  // Both values are left as an earlier private room or invitation would leave them; the lobby's
  // start has to clear them.
  GameData::PrivateRoomStatus = true;
  GameData::InvitationStatus = 1;
  StartLobbyOn(2025y / March / 10);

  EXPECT_EQ(Control<engine::InputField>("NameInputField").GetText(), "Ada");
  EXPECT_FALSE(GameData::PrivateRoomStatus);
  EXPECT_EQ(GameData::InvitationStatus, 0);
}

TEST_F(LevelControllerTest, TheProfileShowsTheAvatarAtThePanelsSizeNotTheAvatarsOwn) {
  GameData::PlayerPhoto = engine::MakeSprite("Avatar3");  // avatars come without a size
  StartLobbyOn(2025y / March / 10);
  const engine::SpriteRef& shown = Control<engine::Image>("PlayerImage").GetSprite();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name, "Avatar3");
  // The sprite was made without a size, so a width above 40 must come from the panel. Equal width
  // and height keep the picture square.
  EXPECT_GT(shown->width, 40.0f) << "drawn at the panel's size, in canvas units";
  EXPECT_EQ(shown->width, shown->height);
}

TEST_F(LevelControllerTest, TheBackKeyAsksWhetherToQuitAndYesEndsTheGame) {
  auto owned = std::make_unique<engine::MemoryDevice>();
  // Ownership moves into the app services on the next line, so the reference is taken first. It is
  // the test's way to the request count later.
  engine::MemoryDevice& device = *owned;
  engine::AppServices::Of(engine).SetDevice(std::move(owned));
  StartLobbyOn(2025y / March / 10);
  auto& quit = Control<presentation::BasicPopup>("QuitPopup");
  engine.GetInput().PressBack();
  // The lobby reacts to the key in its next frame, so without this step the popup would still be
  // closed.
  engine.Step(engine.FrameLength());
  ASSERT_TRUE(quit.IsOpen());

  engine::GameObject* yes = quit.GetGameObject().FindChild("YesButton");
  ASSERT_NE(yes, nullptr);
  ASSERT_TRUE(yes->GetComponent<engine::Button>()->Press());
  EXPECT_EQ(device.QuitRequests(), 1);
}

TEST_F(LevelControllerTest, TheBackKeyOpensTheQuitQuestionWhichNoCloses) {
  StartLobbyOn(2025y / March / 10);
  auto& quit = Control<presentation::BasicPopup>("QuitPopup");
  ASSERT_FALSE(quit.IsOpen());

  engine.GetInput().PressBack();
  engine.Step(engine.FrameLength());
  EXPECT_TRUE(quit.IsOpen());

  // The search starts at the quit popup, so a button of the same name elsewhere in the lobby
  // cannot be pressed by mistake.
  engine::GameObject* no = quit.GetGameObject().FindChild("NoButton");
  ASSERT_NE(no, nullptr);
  ASSERT_TRUE(no->GetComponent<engine::Button>()->Press());
  EXPECT_FALSE(quit.IsOpen());
}

TEST_F(LevelControllerTest, GoingBackToTheMainMenuEndsTheFriendsManager) {
  engine::GameObject& friends = engine.CreateObject("FaceBookManager");
  // Loading another scene does not remove an object marked like this. Its end after the Back
  // button therefore has to be the lobby's own doing.
  engine.DontDestroyOnLoad(friends);
  // A weak handle turns false once the object is destroyed, so it can be tested without touching a
  // dead object.
  const engine::Weak<engine::GameObject> handle = friends;
  StartLobbyOn(2025y / March / 10);
  ASSERT_TRUE(handle) << "the manager survives the way into the lobby";

  ASSERT_TRUE(Control<engine::Button>("BackButton").Press());
  engine.Step(engine.FrameLength());

  EXPECT_EQ(engine.ActiveSceneName(), kMainMenu);
  EXPECT_FALSE(handle);
}

// --- Choosing a table -------------------------------------------------------------------

TEST_F(LevelControllerTest, EveryTableButtonStartsTheSingleTableWithItsLimitsAndKeepsTheName) {
  struct ButtonCase {
    const char* button;
    const char* name;
    const char* label;  // as the player reads it
  };
  // The object names are lookup keys and keep their spelling, while the label is what the player
  // reads: "LevelButtonAmature" shows "Amateur".
  const ButtonCase cases[] = {{"LevelButtonNovice", "Grace", "Novice"},
                              {"LevelButtonAmature", "Ada", "Amateur"},
                              {"LevelButtonVIP", "", "VIP"}};
  // Carries the typed name from one visit to the next. The field is expected to show "" at first,
  // then "Grace", then "Ada".
  std::string lastName;
  for (const auto& [button, typed, label] : cases) {
    SCOPED_TRACE(button);
    // Cleared for each button, so the limits checked below must come from this press and not from
    // the previous case.
    GameData::SelectedLevelData = {};
    StartLobbyOn(2025y / March / 10);
    auto& name = Control<engine::InputField>("NameInputField");
    EXPECT_EQ(name.GetText(), lastName) << "the field shows the name kept last time";
    const engine::GameObject* shown =
        Control<engine::Button>(button).GetGameObject().FindChild("Label");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<engine::Text>()->GetText(), label);
    // The old name is cleared first, so the typed text stands alone. In the last case nothing is
    // typed, and the stored name must still change from "Ada" to empty.
    name.SetText("");
    ASSERT_TRUE(name.Focus());
    lastName = typed;  // an empty name is kept as well
    name.TypeText(lastName);
    ASSERT_TRUE(Control<engine::Button>(button).Press());
    // The table does not appear at the press itself; the scene has up to 1.0 of engine time to
    // become active.
    ASSERT_TRUE(engine.AdvanceUntil(
        [this] { return engine.ActiveSceneName() == core::SceneNames::kBlackJackSinglePlayer; },
        1.0));

    EXPECT_EQ(GameData::SelectedLevelData.MinimumBetAmount, 100);
    EXPECT_EQ(GameData::SelectedLevelData.MaximumBetAmount, 10000000);
    // The three buttons differ in their labels but select the same limits and the same level type,
    // so the expected values are not part of the case table.
    EXPECT_EQ(GameData::SelectedLevelData.Level_Type, LevelType::Novice);
    EXPECT_EQ(engine.Preferences().GetString("UserName"), lastName);
    // The table needs some time after its scene starts before the local player is seated.
    engine.Advance(0.5);
    EXPECT_NE(engine.FindObjectOfType<table::PlayerManager>()->OurPlayer.Get(), nullptr)
        << "the table seats the player";
  }
}

TEST_F(LevelControllerTest, ATypedNameIsKeptAtOnceAndIsThePlayersNameEverywhere) {
  GameData::PlayerName = "computer";  // as the menu set it up from the device
  StartLobbyOn(2025y / March / 10);
  auto& field = Control<engine::InputField>("NameInputField");
  ASSERT_TRUE(field.Focus());
  field.TypeText("Zoe");
  // Kept and shown before anything else happens: leaving with Back loses nothing.
  EXPECT_EQ(engine.Preferences().GetString("UserName"), "Zoe");
  // The typed name must replace "computer" in GameData too, because the seated player is checked
  // against it below.
  EXPECT_EQ(GameData::PlayerName, "Zoe");
  EXPECT_EQ(Control<engine::Text>("PlayerName").GetText(), "Zoe");
  ASSERT_TRUE(Control<engine::Button>("BackButton").Press());
  engine.Step(engine.FrameLength());
  EXPECT_EQ(engine.ActiveSceneName(), kMainMenu);
  EXPECT_EQ(engine.Preferences().GetString("UserName"), "Zoe");

  // Back in the lobby and on to a table: the table seats the player under that name.
  StartLobbyOn(2025y / March / 10);
  ASSERT_TRUE(Control<engine::Button>("LevelButtonNovice").Press());
  ASSERT_TRUE(engine.AdvanceUntil(
      [this] { return engine.ActiveSceneName() == core::SceneNames::kBlackJackSinglePlayer; },
      1.0));
  engine.Advance(0.5);
  const table::CardPlayer* player =
      engine.FindObjectOfType<table::PlayerManager>()->OurPlayer.Get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->PLAYERName, "Zoe");
}

TEST_F(LevelControllerTest, TheGameModeDecidesWhichTableIsLoaded) {
  struct ModeCase {
    GameType mode;
    bool wifi;
    std::string_view table;
  };
  // The local-network flag matters for Multiplayer alone: SinglePlayer with the flag set still
  // loads the single-player table, and so does None.
  const ModeCase cases[] = {
      {GameType::SinglePlayer, true, core::SceneNames::kBlackJackSinglePlayer},
      {GameType::None, false, core::SceneNames::kBlackJackSinglePlayer},
      {GameType::Multiplayer, false, "BlackJackMultiplayer"},
      {GameType::Multiplayer, true, "BlackJackWifiMultiplayer"},
  };
  // The fixture registers just the single-player table. Empty scenes are enough for the other two,
  // as the test looks at the active scene's name.
  for (const char* stand : {"BlackJackMultiplayer", "BlackJackWifiMultiplayer"}) {
    engine.RegisterScene(stand, [](engine::Engine&) {});
  }
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(fmt::format("mode {}, local network {}", static_cast<int>(c.mode), c.wifi));
    StartLobbyOn(2025y / March / 10);
    // Mode and flag are set after the visit has begun, so nothing the lobby does at its start can
    // change them before the click.
    GameData::CurrentGameType = c.mode;
    GameData::GamePlayWIthWifi = c.wifi;
    Controller().LevelClicked(core::GameAmounts::kFirstTableLimits);
    EXPECT_TRUE(engine.AdvanceUntil([&] { return engine.ActiveSceneName() == c.table; }, 1.0));
  }
}

TEST_F(LevelControllerTest, ThePrivateRoomSelectsItsOwnLimitsAndStaysInTheLobby) {
  StartLobbyOn(2025y / March / 10);
  ASSERT_TRUE(Control<engine::Button>("PrivateRoomButton").Press());
  // Time passes so that a table load, if the press had wrongly started one, can take place before
  // the scene is checked.
  engine.Advance(0.5);

  EXPECT_EQ(GameData::SelectedLevelData.MinimumBetAmount, 10000);
  EXPECT_EQ(GameData::SelectedLevelData.MaximumBetAmount, 100000000);
  EXPECT_EQ(GameData::SelectedLevelData.Level_Type, LevelType::None);
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kLevelScene);
}

// --- Free coins in the lobby ----------------------------------------------------------

TEST_F(LevelControllerTest, FreeCoinsAreGrantedByTypeAndAnnounced) {
  struct FreeCase {
    int freeType;
    int coins;
  };
  // Types 1 to 4 pay. Types outside that range pay nothing but are still announced, as "You have
  // got 0 coins".
  const FreeCase cases[] = {{1, 5000}, {2, 1000}, {3, 1000}, {4, 100000},
                            {0, 0},    {5, 0},    {6, 0},    {-1, 0}};
  StartLobbyOn(2025y / March / 10);
  GameData::PlayerBalence = 1000;
  for (const FreeCase& c : cases) {
    SCOPED_TRACE(fmt::format("type {}", c.freeType));
    // The balance runs on through the cases, from 1000 to 6000, 7000, 8000 and 108000, so each
    // grant is measured against the value just before it.
    const int before = GameData::PlayerBalence;
    Controller().GetChips(c.freeType);
    EXPECT_EQ(AlertText(), fmt::format("You have got {} coins", c.coins));
    EXPECT_EQ(GameData::PlayerBalence, before + c.coins);
    EXPECT_EQ(BalanceShown(), std::to_string(GameData::PlayerBalence));
    // The stored balance is compared after a real grant; a type that pays nothing is not required
    // to write it.
    if (c.coins != 0) {
      EXPECT_EQ(Stored("CoinsCount"), GameData::PlayerBalence);
    }
  }
}

TEST_F(LevelControllerTest, GrantsStopAtTheLargestBalanceInsteadOfWrapping) {
  StartLobbyOn(2025y / March / 10);
  GameData::PlayerBalence = 2147000000;
  // 2147000000 + 10000000 would be 2157000000, more than a 32-bit int holds. Only 483647 coins
  // still fit, so the balance stops at 2147483647 and the rest is dropped.
  Controller().GetChipsForReruiting(100);  // ten million coins
  EXPECT_EQ(GameData::PlayerBalence, 2147483647);
  EXPECT_EQ(Stored("CoinsCount"), 2147483647);
  EXPECT_EQ(BalanceShown(), "2147483647");
}

}  // namespace
}  // namespace lobby::testing
