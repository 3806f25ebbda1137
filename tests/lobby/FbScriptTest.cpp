/*
 * Tests how a profile picture is saved to a file, how it is restored when the lobby opens, and
 * when the lobby goes on without the player. The fixture builds a small lobby whose Play button
 * counts its presses; the tests never press it themselves, so a count of 1 means that the script
 * did. The picture and the user name are static members of FbScript and outlast a lobby, so a test
 * sets or clears them to stand for a delivery or a new run.
 */
#include "lobby/FbScript.h"

#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/MemoryPictureSource.h"
#include "lobby/MenuFixture.h"
#include "lobby/PictureRequest.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lobby::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A lobby with the picture restore, a name field and a Play button that counts its presses.
class FbScriptTest : public MenuFixture {
 protected:
  // Builds the lobby anew on each call and points script and nameField at its new objects, so
  // copies of the old pointers must not be kept. The five frames give the script time to look for
  // a saved picture and press Play before the test checks.
  void OpenLobby() {
    engine.RegisterScene("RestoreLobby", [this](engine::Engine& e) {
      auto& play = e.CreateObject("PlayButton").AddComponent<engine::Button>();
      play.AddListener([this] { ++playPresses; });
      auto& field = e.CreateObject("NameField").AddComponent<engine::InputField>();
      nameField = &field;
      script = &e.CreateObject("FbScript").AddComponent<FbScript>();
      script->play_Btn = play;
      script->nameInputField = field;
    });
    engine.LoadFirstScene("RestoreLobby");
    engine.Advance(5 * kFrame);
  }

  // The social network's delivery of the profile picture: fbUserImg is what the download
  // brought, null when it failed or brought no image.
  void DeliverPicture(const std::string& address) {
    PictureRequest request(*pictures, address);
    // Waits at most one second of engine time. If the request is not done by then, the assertion
    // leaves only this helper: the picture stays as it was and the calling test runs on.
    ASSERT_TRUE(engine.AdvanceUntil([&request] { return request.IsDone(); }, 1.0));
    FbScript::fbUserImg = request.TakePicture();
  }

  // OpenLobby does not reset this, so a test that opens several lobbies sets it to 0 before each.
  int playPresses = 0;
  FbScript* script = nullptr;               // of the open lobby
  engine::InputField* nameField = nullptr;  // of the open lobby
};

constexpr const char* kAddress = "https://graph.test/me/picture";

TEST_F(FbScriptTest, ADeliveredPictureIsSavedGoesOnToTheTableAndIsBackAtTheNextStart) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"png", testing_pictures::PngBytes(128, 128)},
      {"jpeg, kept as received", testing_pictures::JpegBytes(128, 128)},
  };
  for (const auto& row : cases) {
    // The files last from one row to the next, so they are removed first; otherwise the count of
    // files below could include those of an earlier row.
    for (const auto& file : files->ListFiles()) {
      files->Delete(file.name);
    }
    // These bytes are no picture, so opening the lobby restores nothing and leaves Play alone. The
    // file also gives the later save something to replace.
    files->WriteFile("FacebookProfilePicture.png", "an earlier picture");
    pictures->Serve(kAddress, row.bytes);
    playPresses = 0;
    OpenLobby();
    ASSERT_EQ(playPresses, 0) << row.name << ": the damaged earlier file was not restored";
    FbScript::fbUserName = "Ann";
    DeliverPicture(kAddress);
    script->SetImg();
    // The bytes are stored as they arrived, so a JPEG stays a JPEG even under the .png name, and
    // the earlier file is overwritten and not joined by a second one.
    EXPECT_EQ(files->ReadFile("FacebookProfilePicture.png"), row.bytes) << row.name;
    EXPECT_EQ(files->ListFiles().size(), 1U) << row.name;
    EXPECT_EQ(nameField->GetText(), "Ann") << row.name;
    EXPECT_EQ(playPresses, 1) << row.name;

    FbScript::fbUserImg = nullptr;  // the next run starts without the picture in memory
    playPresses = 0;
    OpenLobby();
    ASSERT_NE(*FbScript::fbUserImg, nullptr) << row.name;
    ASSERT_NE((*FbScript::fbUserImg)->encoded, nullptr) << row.name;
    // The restored picture still carries the bytes of its file unchanged, so nothing is lost to
    // another round of encoding.
    EXPECT_EQ(*(*FbScript::fbUserImg)->encoded, row.bytes) << row.name;
    EXPECT_EQ(playPresses, 1) << row.name;
  }
}

TEST_F(FbScriptTest, WithoutAnImageToSaveNothingIsWrittenAndTheLobbyWaits) {
  // Only this address is answered, and with text that is no image. The unanswered address in the
  // first row is never served, so its request ends without a picture.
  pictures->Serve("https://graph.test/error-page", "<html>Not Found</html>");
  const struct {
    const char* name;
    const char* address;  // null: the picture is one painted by name, with no image bytes
  } cases[] = {
      {"a failed download", "https://graph.test/unanswered"},
      {"an answer that is no image", "https://graph.test/error-page"},
      {"a picture without image bytes", nullptr},
  };
  for (const auto& row : cases) {
    playPresses = 0;
    OpenLobby();
    FbScript::fbUserName = "Ann";
    if (row.address != nullptr) {
      DeliverPicture(row.address);
    } else {
      FbScript::fbUserImg = engine::MakeSprite("Avatar3");
    }
    // The user name is set in each row, yet without image bytes the script neither fills in the
    // name field nor presses Play.
    script->SetImg();
    EXPECT_TRUE(files->ListFiles().empty()) << row.name;
    EXPECT_EQ(nameField->GetText(), "") << row.name;
    EXPECT_EQ(playPresses, 0) << row.name;
  }
}

TEST_F(FbScriptTest, ASavedPictureIsRestoredAndTheLobbyGoesOnByItself) {
  files->WriteFile("FacebookProfilePicture.png", testing_pictures::PngBytes(128, 128));
  OpenLobby();
  ASSERT_NE(*FbScript::fbUserImg, nullptr);
  // The name holds the path of the file, which shows that the picture came from storage.
  EXPECT_EQ((*FbScript::fbUserImg)->name, "memory:/FacebookProfilePicture.png");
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
    // Each row starts from exactly its own files, as a readable picture left over from elsewhere
    // would be restored and press Play.
    for (const auto& file : files->ListFiles()) {
      files->Delete(file.name);
    }
    for (const auto& [name, bytes] : row.files) {
      files->WriteFile(name, bytes);
    }
    // The picture is static, so one left from before would make the null check below fail although
    // nothing was restored.
    FbScript::fbUserImg = nullptr;
    playPresses = 0;
    OpenLobby();
    EXPECT_EQ(*FbScript::fbUserImg, nullptr) << row.name;
    EXPECT_EQ(playPresses, 0) << row.name;
  }
}

TEST_F(FbScriptTest, AFileWhoseNameHoldsTheSavedNameIsTaken) {
  // Both file names contain the saved name. The one with .meta after it is passed over, while the
  // one with a prefix is taken, and its JPEG content is read despite the .png ending.
  files->WriteFile("FacebookProfilePicture.png.meta", "guid: 1");
  files->WriteFile("OldFacebookProfilePicture.png", testing_pictures::JpegBytes(64, 64));
  OpenLobby();
  ASSERT_NE(*FbScript::fbUserImg, nullptr);
  EXPECT_EQ((*FbScript::fbUserImg)->name, "memory:/OldFacebookProfilePicture.png");
  EXPECT_EQ(playPresses, 1);
}

}  // namespace
}  // namespace lobby::testing
