#include "lobby/FbScript.h"

#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "engine/AppServices.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/PictureSprite.h"
#include "lobby/GameSceneManager.h"
#include "lobby/PlayerProfile.h"
#include "lobby/SocialNetwork.h"

#include <optional>
#include <utility>

namespace lobby {

std::string FbScript::PictureFile() {
  return std::string(kPictureFileName) + std::string(kPictureExtension);
}

FbScript& FbScript::Of(engine::Engine& engine) {
  return engine.PersistentComponent<FbScript>(kObjectName);
}

void FbScript::Awake() {
  SocialNetwork::Of(GetEngine())
      .Init(
          [handle = engine::Weak<FbScript>(*this)] {
            if (FbScript* live = handle.Get(); live != nullptr) {
              live->SetInit();
            }
          },
          [handle = engine::Weak<FbScript>(*this)](bool shown) {
            if (FbScript* live = handle.Get(); live != nullptr) {
              live->OnGameShown(shown);
            }
          });
}

void FbScript::Start() { StartCoroutine(RestoreSavedPicture()); }

void FbScript::SetInit() { DealWithFBMenus(SocialNetwork::Of(GetEngine()).IsLoggedIn()); }

void FbScript::DealWithFBMenus(bool loggedIn) {
  if (!loggedIn) {
    return;
  }
  SocialNetwork& network = SocialNetwork::Of(GetEngine());
  network.Graph(kNamePath, [handle = engine::Weak<FbScript>(*this)](const SocialAnswer& result) {
    if (FbScript* live = handle.Get(); live != nullptr) {
      live->DisplayUsername(result);
    }
  });
  network.Graph(kPicturePath, [handle = engine::Weak<FbScript>(*this)](const SocialAnswer& result) {
    if (FbScript* live = handle.Get(); live != nullptr) {
      live->DisplayProfilePic(result);
    }
  });
}

void FbScript::FBlogin() {
  engine::Log().debug("facebook button called");
  SocialNetwork::Of(GetEngine())
      .LogInWithReadPermissions([handle = engine::Weak<FbScript>(*this)](const std::string& error) {
        if (FbScript* live = handle.Get(); live != nullptr) {
          live->AuthCallBack(error);
        }
      });
}

void FbScript::AuthCallBack(const std::string& error) {
  if (!error.empty()) {
    engine::Log().debug("{}", error);
  } else {
    DealWithFBMenus(SocialNetwork::Of(GetEngine()).IsLoggedIn());
  }
  if (LoginFinished) {
    LoginFinished(error);
  }
}

void FbScript::DisplayUsername(const SocialAnswer& result) {
  if (!result.Succeeded()) {
    return;
  }
  const auto found = result.fields.find("first_name");
  if (found == result.fields.end() || !found->is_string()) {
    engine::Log().warn("the social network gave no first name");
    return;
  }
  fbUserName = found->get<std::string>();
  GetEngine().Preferences().SetString(core::PreferenceKeys::kUserName, *fbUserName);
  core::GameData::PlayerName = *fbUserName;
  ShowSignedInPlayer();
}

void FbScript::DisplayProfilePic(const SocialAnswer& result) {
  if (result.picture.empty()) {
    return;  // no picture on the account, or none could be fetched: the avatar stays
  }
  engine::SpriteRef picture = engine::MakePictureSprite(kPicturePath, result.picture);
  if (picture == nullptr) {
    engine::Log().warn("the social network's profile picture is no picture");
    return;
  }
  fbUserImg = std::move(picture);
  core::GameData::PlayerPhoto = *fbUserImg;
  ShowSignedInPlayer();
  SetImg();
}

void FbScript::OnGameShown(bool shown) {
  engine::Clock& clock = GetEngine().GetClock();
  if (!shown && clock.TimeScale() > 0.0) {
    shownTimeScale_ = clock.TimeScale();
  }
  clock.SetTimeScale(shown ? shownTimeScale_ : 0.0);
}

void FbScript::ShowSignedInPlayer() {
  ShowNameInField();
  for (PlayerProfile* panel : GetEngine().FindObjectsOfType<PlayerProfile>()) {
    panel->SetPlayerInfo();
  }
  for (GameSceneManager* header : GetEngine().FindObjectsOfType<GameSceneManager>()) {
    header->ShowPlayer();
  }
}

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
  ShowNameInField();
  if (engine::Button* play = play_Btn.Get(); play != nullptr) {
    play->Press();
  }
}

// The name and the picture arrive in either order; whichever comes second finds the other.
void FbScript::ShowNameInField() {
  if (engine::InputField* field = nameInputField.Get(); field != nullptr && !fbUserName->empty()) {
    field->SetText(fbUserName);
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
