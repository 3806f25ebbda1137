/*
 * Fills the local player's fields in the shared GameData from a picture reference, a name and the
 * stored preferences. SetUserProfile drives the work: an empty or one-character reference is
 * settled at once through GetAvatar, while a longer one starts a coroutine that replaces the photo
 * later. GetAvatar can itself write the avatar preference, so a read of that preference after the
 * call can differ from one before it.
 */
#include "lobby/UserProfileCreator.h"

#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "engine/AppServices.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "lobby/PictureRequest.h"

#include <string>
#include <utility>

namespace lobby {
namespace {

constexpr const char* kGuestName = "Guest";

// A one-character reference that is not a digit asks for a random avatar, like "0".
int AvatarNumberOf(char reference) {
  // '7' gives 7, while 'x' gives 0 and so a random pick.
  return reference >= '0' && reference <= '9' ? reference - '0' : 0;
}

}  // namespace

void UserProfileCreator::SetUserProfile(const std::string& imageReference, std::string name) {
  using core::GameData;
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  std::string reference = imageReference;
  if (reference.empty()) {
    const int stored = preferences.GetInt(core::PreferenceKeys::kAvatarIndex);
    // This call must come before the second read of the preference below. With 6 avatars and 8
    // stored, it stores a new pick, say 3, and the reference becomes "3".
    GameData::PlayerPhoto = GetAvatar(stored);
    // "0" records a player who had no avatar yet. A stored number beyond the list was just
    // replaced by a fresh pick; the reference names that pick instead, so no screen takes a
    // two-digit number for an address.
    reference = std::to_string(
        IsAvatarNumber(stored) ? stored : preferences.GetInt(core::PreferenceKeys::kAvatarIndex));
  } else if (reference.size() >= 2) {
    // The coroutine takes the address by value, because the local string ends with this call while
    // the download goes on. Until a picture arrives, PlayerPhoto keeps its earlier value.
    StartCoroutine(GetUserProfileImage(reference));
  } else {
    GameData::PlayerPhoto = GetAvatar(AvatarNumberOf(reference.front()));
  }
  GameData::ImgUrl = reference;

  GameData::PlayerName = name.empty() ? ChosenName(GetEngine()) : std::move(name);

  GameData::PlayerBalence = preferences.GetInt(core::PreferenceKeys::kCoinsCount);
  GameData::DiamondCount = preferences.GetInt(core::PreferenceKeys::kDiamondsCount);
  GameData::NumberofGamesPlayed = preferences.GetInt(core::PreferenceKeys::kTotalGameCount);
  GameData::PlayerWonCount = preferences.GetInt(core::PreferenceKeys::kWonCount);
  // The test keeps a rate of zero out of the division and gives level 0 instead; 20 games at a
  // rate of 10 give level 2.
  GameData::GamePlayerLevel =
      GameData::LevelRate > 0 ? GameData::NumberofGamesPlayed / GameData::LevelRate : 0;
}

std::string UserProfileCreator::ChosenName(engine::Engine& engine) {
  std::string name = engine.Preferences().GetString(core::PreferenceKeys::kUserName);
  if (name.empty()) {
    name = engine::AppServices::Of(engine).GetDevice().Name();
  }
  // The comparison applies to whichever name was found, typed or from the device.
  return name == engine::Device::kUnknownName ? kGuestName : name;
}

engine::SpriteRef UserProfileCreator::GetAvatar(int number) {
  const int count = static_cast<int>(Avatars.size());
  // An empty list has to be caught first: 0 would pass IsAvatarNumber and lead to a pick from
  // nothing.
  if (count == 0) {
    engine::Log().error("UserProfileCreator: no avatars to choose from");
    return nullptr;
  }
  if (!IsAvatarNumber(number)) {
    engine::Log().warn("avatar {} is not one of the {} avatars; choosing one at random", number,
                       count);
    number = 0;
  }
  if (number == 0) {
    // The pick is a list index but the preference is 1-based: index 2 is stored as 3, and a later
    // call with 3 returns entry 2 again.
    const int pick = GetEngine().CosmeticRandom().Range(0, count);
    GetEngine().Preferences().SetInt(core::PreferenceKeys::kAvatarIndex, pick + 1);
    return Avatars[static_cast<std::size_t>(pick)];
  }
  return Avatars[static_cast<std::size_t>(number - 1)];
}

engine::Routine UserProfileCreator::GetUserProfileImage(std::string address) {
  PictureRequest request(engine::AppServices::Of(GetEngine()).Pictures(), std::move(address));
  // The lambda refers to the request by reference, which holds across the wait because both live
  // in the coroutine's frame.
  const engine::Until arrived{
      [&request] { return request.IsDone(); }};  // named, not a temporary: see MainIntro.cpp
  co_await arrived;
  if (engine::SpriteRef picture = request.TakePicture(); picture != nullptr) {
    core::GameData::PlayerPhoto = std::move(picture);
  }
}

// 0 passes although no entry has that number, since it asks for a random pick; with 6 avatars, 0
// to 6 pass.
bool UserProfileCreator::IsAvatarNumber(int number) const {
  return number >= 0 && number <= static_cast<int>(Avatars.size());
}

}  // namespace lobby
