#include "lobby/FbScript.h"

#include "engine/AppServices.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/PictureSprite.h"

#include <optional>
#include <utility>

namespace lobby {

std::string FbScript::PictureFile() {
  return std::string(kPictureFileName) + std::string(kPictureExtension);
}

void FbScript::Start() { StartCoroutine(RestoreSavedPicture()); }

void FbScript::SetImg() {
  // Sprites never change, so the delivered picture is saved as it is rather than copied.
  WriteDataToFile(fbUserImg, kPictureFileName);
}

void FbScript::WriteDataToFile(const engine::SpriteRef& picture, std::string_view fileName) {
  if (picture == nullptr || picture->encoded == nullptr) {
    engine::Log().warn("no image to save as the profile picture {}", fileName);
    return;
  }
  // The image is kept as it was received (PNG, or JPEG under the same name): the restore
  // tells the two apart by their header, and re-encoding would only lose quality.
  const std::string file = std::string(fileName) + std::string(kPictureExtension);
  if (!engine::AppServices::Of(GetEngine()).Files().WriteFile(file, *picture->encoded)) {
    // Logged by the store; the picture is still shown for this run.
    engine::Log().warn("the profile picture was not saved; the next start shows none");
  }
  if (engine::InputField* field = nameInputField.Get(); field != nullptr) {
    field->SetText(fbUserName);
  }
  if (engine::Button* play = play_Btn.Get(); play != nullptr) {
    play->Press();
  }
}

bool FbScript::RecollectImageFromAssets(std::string_view fileName) {
  const std::string wanted = std::string(fileName) + std::string(kPictureExtension);
  engine::FileStore& files = engine::AppServices::Of(GetEngine()).Files();
  for (const engine::FileStore::File& file : files.ListFiles()) {
    // A side file such as "FacebookProfilePicture.png.meta" holds no picture; it is passed
    // over so that the picture beside it is still found.
    if (file.name.find(wanted) != std::string::npos &&
        file.name.find("meta") == std::string::npos) {
      return LoadPlayerUI(file);
    }
  }
  return false;
}

bool FbScript::LoadPlayerUI(const engine::FileStore::File& file) {
  const std::optional<std::string> bytes =
      engine::AppServices::Of(GetEngine()).Files().ReadFile(file.name);
  engine::SpriteRef picture = bytes ? engine::MakePictureSprite(file.path, *bytes) : nullptr;
  if (picture == nullptr) {
    // The player then starts from the lobby as without a saved picture.
    engine::Log().warn("the saved profile picture {} cannot be read as a picture", file.path);
    return false;
  }
  fbUserImg = std::move(picture);
  return true;
}

engine::Routine FbScript::RestoreSavedPicture() {
  if (!RecollectImageFromAssets(kPictureFileName)) {
    co_return;
  }
  const engine::Until restored{
      [] { return *fbUserImg != nullptr; }};  // named, not a temporary: see MainIntro.cpp
  co_await restored;
  if (engine::Button* play = play_Btn.Get(); play != nullptr) {
    play->Press();
  }
}

}  // namespace lobby
