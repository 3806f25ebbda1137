/*
 * Checks the popup that lists friends who have newly joined: it hides itself when the list is
 * empty, and otherwise shows a row per friend and pays for them on collection. StartLobbyWith
 * registers a lobby builder that also fills the list, then starts the lobby on a fixed day. The
 * accessors look the popup and its rows up afresh on each call.
 */
#include "LobbyFixture.h"

#include "core/SceneNames.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "lobby/NewJoinRaw.h"
#include "lobby/NewJoinsPopup.h"

#include <vector>

namespace lobby::testing {
namespace {

using core::GameData;

class NewJoinsPopupTest : public LobbyFixture {
 protected:
  // The lobby, with these friends handed to its new-joins popup as it is built.
  void StartLobbyWith(const std::vector<NewJoinsPopup::NewJoin>& joins) {
    engine.RegisterScene(core::SceneNames::kLevelScene, [joins](engine::Engine& built) {
      scenes::BuildLobby(built);
      // The list can be filled once BuildLobby has made the popup, and it must be there before the
      // popup decides whether to stay open.
      built.FindObjectOfType<NewJoinsPopup>(true)->NewFBJoins = joins;
    });
    StartLobbyOn(2025y / March / 10);
  }

  NewJoinsPopup& Popup() { return Control<NewJoinsPopup>("NewJoinsPopup"); }
  bool Open() { return Popup().GetGameObject().ActiveSelf(); }
  std::vector<NewJoinRaw*> Rows() {
    std::vector<NewJoinRaw*> rows;
    Popup().ContentRect->GetComponentsInChildren(rows, true);
    return rows;
  }
};

TEST_F(NewJoinsPopupTest, WithNobodyNewThePopupHidesItself) {
  StartLobbyWith({});
  EXPECT_FALSE(Open());
  EXPECT_TRUE(Rows().empty());
}

TEST_F(NewJoinsPopupTest, EachNewFriendGetsARowDownTheListAndIsRewardedOnce) {
  engine.GetScreen().SetSize(1600, 960);  // scale factor 2
  const engine::SpriteRef photo = engine::MakeSprite("Friend");
  StartLobbyWith({{"Ada", photo}, {"Grace", nullptr}, {"Linus", photo}});
  // Set after the start so that the sum is exact: three friends at 100000 each take 1000 to
  // 301000.
  GameData::PlayerBalence = 1000;
  ASSERT_TRUE(Open());

  const std::vector<NewJoinRaw*> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  const char* names[] = {"Ada", "Grace", "Linus"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(rows[i]->PlayerNameText->GetText(), names[i]);
    EXPECT_EQ(rows[i]->ProfileImage->GetSprite(), i == 1 ? nullptr : photo);
    const engine::Vector3 at = rows[i]->GetGameObject().GetTransform().LocalPosition();
    // Rows run downwards at the screen's scale of 2: with row height H they sit at 0, -2H and -4H.
    EXPECT_FLOAT_EQ(at.y, -Popup().RowHeight * 2.0f * static_cast<float>(i));
  }

  ASSERT_TRUE(Control<engine::Button>("CollectButton").Press());
  EXPECT_EQ(GameData::PlayerBalence, 301000);
  EXPECT_EQ(Stored("CoinsCount"), 301000);
  EXPECT_FALSE(Open());
  Popup().GetMoneyForNewjoins();
  EXPECT_EQ(GameData::PlayerBalence, 301000) << "each friend is rewarded once";
}

}  // namespace
}  // namespace lobby::testing
