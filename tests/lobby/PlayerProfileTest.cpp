/*
 * Builds a bare profile panel in a scene of its own and checks what it shows from the shared
 * GameData and what it writes back. A test that expects certain values sets them in GameData
 * before OpenPanel, since the panel reads them as it starts. Pictures come from the in-memory
 * source, which can hold an answer back until it is released.
 */
#include "lobby/PlayerProfile.h"

#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/MenuFixture.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <limits>

namespace lobby::testing {
namespace {

using core::GameData;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kAddress = "https://pics.test/me.png";

class PlayerProfileTest : public MenuFixture {
 protected:
  void OpenPanel() {
    engine.RegisterScene("Panel", [this](engine::Engine& e) {
      engine::GameObject& object = e.CreateObject("PlayerProfile");
      panel = &object.AddComponent<PlayerProfile>();
      panel->playerImage = e.CreateObject("Picture", &object).AddComponent<engine::Image>();
      panel->PlayerName = e.CreateObject("Name", &object).AddComponent<engine::Text>();
      panel->CoinBalence = e.CreateObject("Coins", &object).AddComponent<engine::Text>();
    });
    // Loading runs the builder, which sets panel; the step then gives the panel its first frame,
    // so its texts are filled when OpenPanel returns.
    engine.LoadFirstScene("Panel");
    engine.Step(kFrame);
  }

  PlayerProfile* panel = nullptr;
};

TEST_F(PlayerProfileTest, ThePanelShowsTheProfileAndFetchesAMissingPicture) {
  GameData::PlayerName = "Ann";
  GameData::PlayerBalence = 4200;
  GameData::ImgUrl = kAddress;
  pictures->Serve(kAddress, testing_pictures::PngBytes(64, 64));
  // Holding the answer makes the moment before the picture arrives observable: name and coins are
  // already shown while the image is still empty.
  pictures->SetHeld(true);
  OpenPanel();
  EXPECT_EQ(panel->PlayerName->GetText(), "Ann");
  EXPECT_EQ(panel->CoinBalence->GetText(), "4200");
  EXPECT_EQ(panel->playerImage->GetSprite(), nullptr);

  pictures->ReleaseHeld();
  engine.Step(kFrame);
  ASSERT_NE(GameData::PlayerPhoto, nullptr);
  EXPECT_EQ(panel->playerImage->GetSprite(), GameData::PlayerPhoto);
}

TEST_F(PlayerProfileTest, APictureAlreadyThereIsShownWithoutADownload) {
  GameData::PlayerPhoto = engine::MakeSprite("Avatar4");
  OpenPanel();
  EXPECT_EQ(panel->playerImage->GetSprite(), GameData::PlayerPhoto);
  EXPECT_TRUE(pictures->Requested().empty());
}

TEST_F(PlayerProfileTest, CoinsAreAddedStoredAndShownSaturating) {
  OpenPanel();
  const struct {
    int balance;
    int coins;
    int expected;
  } cases[] = {
      {100000, 5000, 105000},
      {std::numeric_limits<int>::max() - 10, 500, std::numeric_limits<int>::max()},
  };
  // The second row starts at 2147483637; adding 500 would overflow an int, so the balance, the
  // stored value and the text stop at 2147483647.
  for (const auto& row : cases) {
    GameData::PlayerBalence = row.balance;
    panel->GetmoreCoins(row.coins);
    EXPECT_EQ(GameData::PlayerBalence, row.expected);
    EXPECT_EQ(engine.Preferences().GetInt("CoinsCount"), row.expected);
    EXPECT_EQ(panel->CoinBalence->GetText(), std::to_string(row.expected));
  }
}

}  // namespace
}  // namespace lobby::testing
