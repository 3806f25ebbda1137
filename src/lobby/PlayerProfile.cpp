/*
 * Fills the panel from the shared game state. Name and balance appear at once, while a picture not
 * yet held is fetched by a coroutine and shown when it arrives. That picture is also stored in the
 * shared state, so a later SetPlayerInfo uses it without fetching.
 */
#include "lobby/PlayerProfile.h"

#include "core/GameData.h"
#include "engine/AppServices.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/AddCoins.h"
#include "lobby/PictureRequest.h"

#include <string>
#include <utility>

namespace lobby {

using core::GameData;

void PlayerProfile::Start() { SetPlayerInfo(); }

void PlayerProfile::SetPlayerInfo() {
  if (GameData::PlayerPhoto == nullptr) {
    StartCoroutine(GetUserProfileImage(GameData::ImgUrl.value_or("")));
  } else {
    ShowPicture(GameData::PlayerPhoto);
  }
  ShowName();
  ShowBalance();
}

void PlayerProfile::ShowName() {
  if (engine::Text* name = PlayerName.Get(); name != nullptr) {
    name->SetText(GameData::PlayerName.value_or(""));
  }
}

void PlayerProfile::GetmoreCoins(int coins) {
  AddCoins(GetEngine(), coins);
  ShowBalance();
}

// The address is taken by value because the coroutine outlives the call that started it. The
// request lives in the coroutine too, so the reference held by the wait stays good. After a
// failure PlayerPhoto stays null, and the next SetPlayerInfo tries again.
engine::Routine PlayerProfile::GetUserProfileImage(std::string address) {
  PictureRequest request(engine::AppServices::Of(GetEngine()).Pictures(), std::move(address));
  const engine::Until arrived{
      [&request] { return request.IsDone(); }};  // named, not a temporary: see MainIntro.cpp
  co_await arrived;
  if (engine::SpriteRef picture = request.TakePicture(); picture != nullptr) {
    GameData::PlayerPhoto = picture;
    ShowPicture(std::move(picture));
  }
}

void PlayerProfile::ShowPicture(engine::SpriteRef picture) {
  engine::Image* image = playerImage.Get();
  if (image == nullptr) {
    return;
  }
  // Avatars and downloads come in at any size; the panel's place keeps its own.
  if (const engine::SpriteRef& place = image->GetSprite(); place != nullptr) {
    picture = engine::WithSize(picture, place->width, place->height);
  }
  image->SetSprite(std::move(picture));
}

void PlayerProfile::ShowBalance() {
  if (engine::Text* balance = CoinBalence.Get(); balance != nullptr) {
    balance->SetText(std::to_string(GameData::PlayerBalence));
  }
}

}  // namespace lobby
