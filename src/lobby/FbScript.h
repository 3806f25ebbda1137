// The social-network profile picture kept between runs: the picture and first name shared by
// every scene of the run, the saving of a delivered picture to the data folder, and its
// restore when the lobby starts; after either the lobby goes on to the table by itself. Lives
// on the lobby's object; the shared values live for the whole run. It never reads or writes a
// file outside the data folder.
#pragma once

#include "engine/Component.h"
#include "engine/FileStore.h"
#include "engine/PerEngine.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace lobby {

class FbScript : public engine::Component {
 public:
  static constexpr std::string_view kPictureFileName = "FacebookProfilePicture";
  static constexpr std::string_view kPictureExtension = ".png";

  static inline const engine::PerEngine<engine::SpriteRef>
      fbUserImg;  // the social-network picture, or null
  static inline const engine::PerEngine<std::string> fbUserName;  // the social-network first name

  engine::Weak<engine::Button> play_Btn;            // the lobby's Play button
  engine::Weak<engine::InputField> nameInputField;  // the lobby's name field

  // The saved picture's file name in the data folder.
  static std::string PictureFile();

  void Start() override;
  // Saves fbUserImg, just delivered by the social network, as the profile picture file.
  void SetImg();
  // Writes the picture's image as fileName + ".png" in the data folder, replacing any earlier
  // file, then puts fbUserName into the name field and presses Play. A picture without image
  // bytes is not saved (logged) and the lobby waits for the player.
  void WriteDataToFile(const engine::SpriteRef& picture, std::string_view fileName);
  // Looks for the saved picture among the data folder's files and loads the first one
  // found into fbUserImg; tells whether one was loaded.
  bool RecollectImageFromAssets(std::string_view fileName);
  // Loads the file into fbUserImg; false (logged) when it is no picture.
  bool LoadPlayerUI(const engine::FileStore::File& file);

 private:
  // Waits for the restored picture, then presses Play as the player would.
  engine::Routine RestoreSavedPicture();
};

}  // namespace lobby
