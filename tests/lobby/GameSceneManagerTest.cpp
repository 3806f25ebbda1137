/*
 * Tests the menu header that shows the player's name and picture, offers logging out and opens the
 * privacy page. Each test prepares preferences, files or the static FbScript::fbUserImg first and
 * opens the menu afterwards, because the header takes up that state as it starts. Buttons are then
 * pressed by name, and the outcome is read from the scene, the store, the files and the device.
 */
#include "core/SceneNames.h"
#include "lobby/GameSceneManager.h"

#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/FbScript.h"
#include "lobby/MenuFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lobby::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class GameSceneManagerTest : public MenuFixture {
 protected:
  void OpenMenu() {
    engine.LoadFirstScene(core::SceneNames::kStartScene);
    engine.Step(kFrame);  // the header starts
  }
  std::string ShownName() {
    return engine.Find("ProfileName")->GetComponent<engine::Text>()->GetText();
  }
  engine::SpriteRef ShownPicture() {
    return engine.Find("ProfilePicture")->GetComponent<engine::Image>()->GetSprite();
  }
  GameSceneManager& Header() { return *engine.FindObjectOfType<GameSceneManager>(); }
  bool LogOutQuestionOpen() { return engine.Find("LogOutPopup") != nullptr; }
};

TEST_F(GameSceneManagerTest, TheHeaderShowsTheStoredNameOrGuest) {
  const struct {
    const char* name;
    std::optional<std::string> stored;
    const char* shown;
  } cases[] = {
      {"absent", std::nullopt, "Guest"},
      {"empty", std::string(), "Guest"},
      {"stored", std::string("Ann"), "Ann"},
  };
  for (const auto& row : cases) {
    // The key is removed for each row, so the "absent" row really has none and no name carries
    // over from the row before.
    engine.Preferences().DeleteKey("UserName");
    if (row.stored) {
      engine.Preferences().SetString("UserName", *row.stored);
    }
    OpenMenu();
    EXPECT_EQ(ShownName(), row.shown) << row.name;
  }
}

TEST_F(GameSceneManagerTest, LogOutIsAskedOnlyWhenSomeoneIsLoggedIn) {
  OpenMenu();
  Press("LogOutButton");
  EXPECT_FALSE(LogOutQuestionOpen());

  // No login is performed: a set picture is enough for the header to treat someone as logged in.
  FbScript::fbUserImg = engine::MakeSprite("FriendPicture");
  OpenMenu();
  EXPECT_EQ(ShownPicture(), *FbScript::fbUserImg);
  Press("LogOutButton");
  EXPECT_TRUE(LogOutQuestionOpen());
}

TEST_F(GameSceneManagerTest, LoggingOutForgetsTheNameThePictureAndItsFile) {
  engine.Preferences().SetString("UserName", "Ann");
  files->WriteFile(FbScript::PictureFile(), "saved");
  // An unrelated file shows that logging out deletes the picture file alone, not the whole folder.
  files->WriteFile("Other.png", "kept");
  FbScript::fbUserImg = engine::MakeSprite("FriendPicture");
  OpenMenu();

  Press("LogOutButton");
  Press("YesButton");

  EXPECT_FALSE(LogOutQuestionOpen());
  EXPECT_EQ(ShownName(), "Guest");
  EXPECT_EQ(ShownPicture(), Header().defaultFbProfilePic);
  EXPECT_FALSE(engine.Preferences().HasKey("UserName"));
  EXPECT_FALSE(files->Exists(FbScript::PictureFile()));
  EXPECT_TRUE(files->Exists("Other.png"));
  // Logging out leaves fbUserImg holding a null sprite, hence the dereference before the
  // comparison.
  EXPECT_EQ(*FbScript::fbUserImg, nullptr);
}

TEST_F(GameSceneManagerTest, ThePrivacyPageOpensOnlyWhenConfigured) {
  OpenMenu();
  Press("PrivacyButton");
  EXPECT_TRUE(device->OpenedAddresses().empty());
  // The address is set on the running header, so it has to be read at the press and not at the
  // start.
  Header().PrivacyPolicyAddress = "https://studio.test/privacy";
  Press("PrivacyButton");
  ASSERT_EQ(device->OpenedAddresses().size(), 1U);
  EXPECT_EQ(device->OpenedAddresses().front(), "https://studio.test/privacy");
}

}  // namespace
}  // namespace lobby::testing
