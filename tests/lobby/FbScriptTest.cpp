#include "lobby/FbScript.h"

#include "engine/Button.h"
#include "lobby/MenuFixture.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lobby::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A lobby with the picture restore and a Play button that counts its presses.
class FbScriptTest : public MenuFixture {
 protected:
  void OpenLobby() {
    engine.RegisterScene("RestoreLobby", [this](engine::Engine& e) {
      auto& play = e.CreateObject("PlayButton").AddComponent<engine::Button>();
      play.AddListener([this] { ++playPresses; });
      e.CreateObject("FbScript").AddComponent<FbScript>().play_Btn = play;
    });
    engine.LoadFirstScene("RestoreLobby");
    engine.Advance(5 * kFrame);
  }

  int playPresses = 0;
};

TEST_F(FbScriptTest, ASavedPictureIsRestoredAndTheLobbyGoesOnByItself) {
  files->WriteFile("FacebookProfilePicture.png", testing_pictures::PngBytes(128, 128));
  OpenLobby();
  ASSERT_NE(FbScript::fbUserImg, nullptr);
  EXPECT_EQ(FbScript::fbUserImg->name, "memory:/FacebookProfilePicture.png");
  EXPECT_EQ(playPresses, 1);
}

TEST_F(FbScriptTest, WithoutAReadablePictureTheLobbyWaitsForThePlayer) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
  } cases[] = {
      {"no file", {}},
      {"another picture only", {{"Avatar.png", testing_pictures::PngBytes(8, 8)}}},
      {"a side file only", {{"FacebookProfilePicture.png.meta", "guid: 1"}}},
      {"a damaged picture", {{"FacebookProfilePicture.png", "not a picture"}}},
  };
  for (const auto& row : cases) {
    for (const auto& file : files->ListFiles()) {
      files->Delete(file.name);
    }
    for (const auto& [name, bytes] : row.files) {
      files->WriteFile(name, bytes);
    }
    FbScript::fbUserImg = nullptr;
    playPresses = 0;
    OpenLobby();
    EXPECT_EQ(FbScript::fbUserImg, nullptr) << row.name;
    EXPECT_EQ(playPresses, 0) << row.name;
  }
}

TEST_F(FbScriptTest, AFileWhoseNameHoldsTheSavedNameIsTaken) {
  files->WriteFile("FacebookProfilePicture.png.meta", "guid: 1");
  files->WriteFile("OldFacebookProfilePicture.png", testing_pictures::JpegBytes(64, 64));
  OpenLobby();
  ASSERT_NE(FbScript::fbUserImg, nullptr);
  EXPECT_EQ(FbScript::fbUserImg->name, "memory:/OldFacebookProfilePicture.png");
  EXPECT_EQ(playPresses, 1);
}

}  // namespace
}  // namespace lobby::testing
