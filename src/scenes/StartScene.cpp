#include "scenes/StartScene.h"

#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/GameSceneManager.h"
#include "lobby/MainMenu.h"
#include "lobby/QuitScript.h"
#include "lobby/UserProfileCreator.h"
#include "scenes/SceneWiring.h"

#include <fmt/format.h>

namespace scenes {
namespace {

constexpr float kButtonSoundLength = 0.3f;  // seconds

std::vector<engine::SpriteRef> AvatarPictures() {
  std::vector<engine::SpriteRef> avatars;
  for (int number = 1; number <= kAvatarCount; ++number) {
    avatars.push_back(engine::MakeSprite(fmt::format("Avatar{}", number)));
  }
  return avatars;
}

// The social-network modes and the login question join the menu with the login itself;
// until then the local-network choice goes on as a guest.
lobby::MainMenu& BuildMenu(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& object = engine.CreateObject("MainMenu", &canvas);
  object.AddComponent<engine::AudioSource>();
  auto& profile = object.AddComponent<lobby::UserProfileCreator>();
  profile.Avatars = AvatarPictures();
  auto& menu = object.AddComponent<lobby::MainMenu>();
  menu.SceneName = kLobbyScene;
  menu.UserProfile = profile;
  menu.ButtonSOund = engine::MakeAudioClip("ButtonClick", kButtonSoundLength);
  MakeMenuButton(engine, "SinglePlayerButton", "Single Player", &object)
      .AddListener(Calling(menu, &lobby::MainMenu::StartSinglePlayer));
  MakeMenuButton(engine, "MultiPlayerButton", "Multiplayer", &object)
      .AddListener(Calling(menu, &lobby::MainMenu::StartMultiPlayer));
  MakeMenuButton(engine, "WifiButton", "Local Network", &object)
      .AddListener(Calling(menu, &lobby::MainMenu::StartMulitplayerWIthWifi));
  MakeMenuButton(engine, "QuitButton", "Quit", &object)
      .AddListener(Calling(menu, &lobby::MainMenu::QuitButtonPressed));
  return menu;
}

void BuildLogOutQuestion(engine::Engine& engine, lobby::GameSceneManager& header) {
  engine::GameObject& popup = engine.CreateObject("LogOutPopup", &header.GetGameObject());
  engine.CreateObject("Question", &popup).AddComponent<engine::Text>().SetText("Log out?");
  const auto hide = [popup = engine::Weak<engine::GameObject>(popup)] {
    if (engine::GameObject* live = popup.Get(); live != nullptr) {
      live->SetActive(false);
    }
  };
  engine::Button& yes = MakeMenuButton(engine, "YesButton", "Yes", &popup);
  yes.AddListener(Calling(header, &lobby::GameSceneManager::FbLogOut));
  yes.AddListener(hide);
  MakeMenuButton(engine, "NoButton", "No", &popup).AddListener(hide);
  popup.SetActive(false);
  header.fbPopup = popup;
}

lobby::GameSceneManager& BuildProfileHeader(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& object = engine.CreateObject("ProfileHeader", &canvas);
  auto& header = object.AddComponent<lobby::GameSceneManager>();
  header.defaultFbProfilePic = engine::MakeSprite("DefaultProfilePicture");
  auto& picture = engine.CreateObject("ProfilePicture", &object).AddComponent<engine::Image>();
  picture.SetSprite(header.defaultFbProfilePic);
  header.fbProfilePic = picture;
  header.fbName = engine.CreateObject("ProfileName", &object).AddComponent<engine::Text>();
  MakeMenuButton(engine, "LogOutButton", "Log out", &object)
      .AddListener(Calling(header, &lobby::GameSceneManager::FbLogOutButtonPressed));
  BuildLogOutQuestion(engine, header);
  return header;
}

void BuildSettings(engine::Engine& engine, engine::GameObject& canvas,
                   lobby::GameSceneManager& header) {
  engine::GameObject& settings = engine.CreateObject("Settings", &canvas);
  MakeMenuButton(engine, "PrivacyButton", "Privacy Policy", &settings)
      .AddListener(Calling(header, &lobby::GameSceneManager::PrivacyPolicyBtnPressed));
  MakeMenuButton(engine, "DeleteDataButton", "Delete Data", &settings)
      .AddListener(Calling(header, &lobby::GameSceneManager::DeleteAllPlayerPrefab));
  engine::Button& exit = MakeMenuButton(engine, "ExitButton", "Exit", &settings);
  exit.AddListener(Calling(exit.GetGameObject().AddComponent<lobby::QuitScript>(),
                           &lobby::QuitScript::ExitGame));
}

}  // namespace

void BuildStartScene(engine::Engine& engine) {
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  BuildMenu(engine, canvas);
  BuildSettings(engine, canvas, BuildProfileHeader(engine, canvas));
}

void RegisterStartScene(engine::Engine& engine) {
  engine.RegisterScene(kStartScene, BuildStartScene);
}

}  // namespace scenes
