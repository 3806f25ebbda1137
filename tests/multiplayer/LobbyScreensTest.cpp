// The local-network lobby's screens: the room rows, the list that stacks them, the private
// room's loading screen and the table's invite button.
#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "multiplayer/HostListPopup.h"
#include "multiplayer/LoadPrivateRoomScript.h"
#include "multiplayer/PrivateRoomInviteButton.h"
#include "multiplayer/RoomButtonRow.h"

#include "RoomRowTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace multiplayer {
namespace {

// Builds a list with its row template and content object, then runs one frame so that each test
// meets it already started.
class LobbyScreensTest : public ::testing::Test {
 protected:
  LobbyScreensTest() {
    // The size is set before the first frame; the stacking test expects a GUIdiff of 2 on this
    // screen.
    engine.GetScreen().SetSize(1600, 900);
    list.DummyButtonRow = testing::RoomRowTemplate();
    list.Content = content;
    engine.Step(engine.FrameLength());
  }

  // Declaration order matters: the engine creates the objects, and the content object needs its
  // parent, listObject, to exist first.
  engine::Engine engine;
  engine::GameObject& listObject = engine.CreateObject("HostListPopup");
  engine::GameObject& content = engine.CreateObject("Content", &listObject);
  HostListPopup& list = listObject.AddComponent<HostListPopup>();
};

TEST_F(LobbyScreensTest, ARowShowsItsNumberFromOneItsPlayersOfFiveAndTheAddressesRunTogether) {
  // The room's own name, "north", and the 4 after its player count don't show: the title comes
  // from the row's position and the total is 5 regardless.
  const auto& rows = list.ShowRooms({{"north", 3, 4, {"198.18.0.1", "198.18.0.7"}, "Ann hosts"}});
  ASSERT_EQ(rows.size(), 1u);
  const RoomButtonRow& row = *rows[0].Get();
  EXPECT_EQ(row.GameNameLabel.Get()->GetText(), "Server 1");
  EXPECT_EQ(row.ConnectedPlayersLabel.Get()->GetText(), "3/5");
  // The two addresses are joined with nothing between them.
  EXPECT_EQ(row.PlayerIPLabel.Get()->GetText(), "198.18.0.1198.18.0.7");
  EXPECT_EQ(row.ServerplayerName.Get()->GetText(), "Ann hosts");
}

TEST_F(LobbyScreensTest, TheListStartsHiddenAndStacksRowsWithStepsScaledByTheScreen) {
  EXPECT_FALSE(list.IsShown());
  EXPECT_FLOAT_EQ(list.GUIdiff, 2.0f);
  list.SetPopupStatusTo(true);
  const auto& rows =
      list.ShowRooms({{"a", 0, 5, {}, ""}, {"b", 1, 5, {}, ""}, {"c", 2, 5, {}, ""}});
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // One step is (40 + 5) * 2 = 90, so the three rows sit at 0, -90 and -180.
    EXPECT_FLOAT_EQ(rows[i].Get()->GetRectPosition().y,
                    -(40.0f + 5.0f) * 2.0f * static_cast<float>(i));
    EXPECT_EQ(rows[i].Get()->GameNameLabel.Get()->GetText(), "Server " + std::to_string(i + 1));
  }
  EXPECT_TRUE(list.IsShown());
}

TEST_F(LobbyScreensTest, ShowingRoomsAgainReplacesTheRowsInsteadOfAddingToThem) {
  // This is a copy of the weak references, not a reference to the list's own vector, which the
  // next ShowRooms call changes.
  const std::vector<engine::Weak<RoomButtonRow>> first =
      list.ShowRooms({{"a", 0, 5, {}, ""}, {"b", 0, 5, {}, ""}});
  list.ShowRooms({{"c", 4, 5, {}, ""}});
  // The old rows are looked for only after another frame, so they needn't vanish inside ShowRooms
  // itself.
  engine.Step(engine.FrameLength());
  EXPECT_EQ(first[0].Get(), nullptr);
  EXPECT_EQ(first[1].Get(), nullptr);
  ASSERT_EQ(list.RowsCreated.size(), 1u);
  EXPECT_EQ(list.RowsCreated[0].Get()->ConnectedPlayersLabel.Get()->GetText(), "4/5");
  EXPECT_EQ(content.ChildCount(), 1u);
}

TEST(LoadPrivateRoomScriptTest, OpensTheMultiplayerTableTwoSecondsAfterItStarts) {
  engine::Engine engine;
  // The scene loads nothing; it is registered so that the loader has a scene of that name to open.
  engine.RegisterScene("BlackJackMultiplayer", [](engine::Engine&) {});
  engine.CreateObject("Loader").AddComponent<LoadPrivateRoomScript>();
  engine.Advance(1.9);
  EXPECT_NE(engine.ActiveSceneName(), "BlackJackMultiplayer");
  // The clock is now at 1.9 + 0.2 = 2.1 seconds, so the two checks enclose the two-second mark.
  engine.Advance(0.2);
  EXPECT_EQ(engine.ActiveSceneName(), "BlackJackMultiplayer");
}

TEST(PrivateRoomInviteButtonTest, ShowsOnlyInAPrivateRoom) {
  for (const bool inPrivateRoom : {false, true}) {
    core::GameData::PrivateRoomStatus = inPrivateRoom;
    // Each pass gets a new engine, with the flag set before the button's first frame.
    engine::Engine engine;
    engine::GameObject& button = engine.CreateObject("PrivateRoomInviteButton");
    button.AddComponent<PrivateRoomInviteButton>();
    engine.Step(engine.FrameLength());
    EXPECT_EQ(button.ActiveSelf(), inPrivateRoom);
  }
  // The flag is global and the last pass leaves it true, so it is put back for the tests that
  // follow.
  core::GameData::PrivateRoomStatus = false;
}

}  // namespace
}  // namespace multiplayer
