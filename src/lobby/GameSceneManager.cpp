/*
 * Shows the player's picture and name in the header and takes them away again at log-out or when
 * the stored data is deleted. The picture is the sprite shared through FbScript and the name comes
 * from the preferences, so ShowPlayer keeps no state of its own and can be called again. Logging
 * out takes two steps: FbLogOutButtonPressed opens the question, and FbLogOut does the work.
 */
#include "lobby/GameSceneManager.h"

#include "core/GameAmounts.h"
#include "core/PreferenceKeys.h"
#include "engine/AppServices.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RecordLog.h"
#include "engine/Text.h"
#include "lobby/FbScript.h"
#include "lobby/MainMenu.h"
#include "lobby/SocialNetwork.h"
#include "presentation/GameAlert.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace lobby {
namespace {

void ShowName(const engine::Weak<engine::Text>& label, std::string name) {
  if (engine::Text* text = label.Get(); text != nullptr) {
    text->SetText(std::move(name));
  }
}

void ShowPicture(const engine::Weak<engine::Image>& image, engine::SpriteRef picture) {
  if (engine::Image* shown = image.Get(); shown != nullptr) {
    shown->SetSprite(std::move(picture));
  }
}

}  // namespace

void GameSceneManager::ShowPlayer() {
  // Without a shared picture the image keeps the sprite it already has; ShowPlayer never puts the
  // default one back.
  if (*FbScript::fbUserImg != nullptr) {
    ShowPicture(fbProfilePic, FbScript::fbUserImg);
  }
  // An empty stored name shows "Guest", as an absent one does.
  const std::string stored = GetEngine().Preferences().GetString(core::PreferenceKeys::kUserName);
  ShowName(fbName, stored.empty() ? kGuestName : stored);
}

void GameSceneManager::PrivacyPolicyBtnPressed() {
  if (PrivacyPolicyAddress.empty()) {
    engine::Log().warn("no privacy page is configured");
    return;
  }
  engine::AppServices::Of(GetEngine()).GetDevice().OpenAddress(PrivacyPolicyAddress);
}

void GameSceneManager::FbLogOutButtonPressed() {
  // The shared picture is the test for being logged in, so a stored name alone does not open the
  // question.
  if (*FbScript::fbUserImg == nullptr) {
    return;
  }
  if (engine::GameObject* popup = fbPopup.Get(); popup != nullptr) {
    popup->SetActive(true);
  }
}

void GameSceneManager::FbLogOut() {
  // Drawn directly instead of through ShowPlayer, which would leave the old picture in place.
  ShowPicture(fbProfilePic, defaultFbProfilePic);
  ShowName(fbName, kGuestName);
  GetEngine().Preferences().DeleteKey(core::PreferenceKeys::kUserName);
  DeleteFile();
  // Logging out forgets the shared picture and name too, so the next header or lobby does
  // not show the player who left.
  FbScript::fbUserImg = nullptr;
  FbScript::fbUserName->clear();
  SocialNetwork::Of(GetEngine()).LogOut();
}

void GameSceneManager::DeleteFile() {
  engine::FileStore& files = engine::AppServices::Of(GetEngine()).Files();
  const std::string picture = FbScript::PictureFile();
  if (files.Exists(picture)) {
    files.Delete(picture);
  }
}

void GameSceneManager::DeleteAllPlayerPrefab() {
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  // The order matters: this also removes the first-run marker and the balance, without which
  // GrantFirstRunBalance would pay nothing. The records are cleared before the grant too, so that
  // its entry survives in the new history.
  preferences.DeleteAll();
  GetEngine().Records().Clear();
  MainMenu::GrantFirstRunBalance(GetEngine());
  ShowName(fbName, kGuestName);
  if (presentation::GameAlert* alert = Alert.Get(); alert != nullptr) {
    alert->ShowAlert(
        fmt::format("Coins, name, level, settings and history deleted. You start "
                    "again with {} coins.",
                    core::GameAmounts::kFirstRunBalance));
  }
}

}  // namespace lobby
