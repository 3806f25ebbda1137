/*
 * Builds the start menu: the mode buttons, the profile header with its log-out question, the
 * settings column, the alert line and the sign-in popup. The GameSceneManager on the header is the
 * shared piece: the log-out, privacy and delete buttons call it, and it is given the alert line to
 * write to. It must therefore exist before the settings and the alert line are built. Questions
 * are built along with the scene and hidden, and a button press later brings them up.
 */
#include "scenes/StartScene.h"

#include "core/SceneNames.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/GameSceneManager.h"
#include "lobby/MainMenu.h"
#include "lobby/QuitScript.h"
#include "lobby/UserProfileCreator.h"
#include "presentation/BasicPopup.h"
#include "presentation/GameAlert.h"
#include "scenes/SceneWiring.h"
#include "scenes/SocialScreens.h"

#include <fmt/format.h>

namespace scenes {
namespace {

constexpr float kButtonSoundLength = 0.3f;  // seconds

// Canvas units (pixels of the 800 x 480 reference screen from its bottom centre): the mode
// buttons in a column in the middle under the title, the profile at the top left, the
// settings' buttons in a column at the bottom right.
constexpr engine::Vector3 kTitlePoint{0.0f, 400.0f, 0.0f};
constexpr float kTitleFontSize = 40.0f;
constexpr float kModeTopY = 310.0f;
constexpr float kModeStep = 60.0f;
constexpr engine::Vector3 kProfilePoint{-320.0f, 420.0f, 0.0f};
constexpr float kPictureSize = 64.0f;
// Counted from the header and not from the canvas. The picture is 64 high and centred on the
// header, so it ends at -32 and the name at -50 clears it.
constexpr engine::Vector3 kNamePoint{0.0f, -50.0f, 0.0f};  // under the picture
constexpr engine::Vector3 kLogOutPoint{0.0f, -90.0f, 0.0f};
// This one is in canvas units: the log-out button stands at 420 - 90 = 330, which puts the log-in
// button 45 below it. Moving the header means moving this point too.
constexpr engine::Vector3 kLogInPoint{-320.0f, 285.0f, 0.0f};  // under the header's log-out
constexpr float kSettingsBottomY = 40.0f;
constexpr float kSettingsStep = 54.0f;
constexpr float kQuestionWidth = 300.0f;
constexpr float kQuestionHeight = 160.0f;
constexpr engine::Vector3 kAlertPoint{0.0f, 455.0f, 0.0f};
constexpr float kAlertFontSize = 18.0f;

// Row 0 is the top one and y falls by 60 a row, so Quit in row 3 stands at 310 - 180 = 130.
engine::Vector3 ModePoint(int row) {
  return {0.0f, kModeTopY - kModeStep * static_cast<float>(row), 0.0f};
}

// Rows count upwards here, unlike the mode buttons: row 0 is at 40 and row 2 at 40 + 108 = 148.
// The label is needed because frames of different widths must all end at the right edge.
engine::Vector3 SettingsPoint(std::string_view label, int rowFromBottom) {
  return RightEdgePoint(label,
                        kSettingsBottomY + kSettingsStep * static_cast<float>(rowFromBottom));
}

// Sprite names count from 1 and the list from 0, so Avatar1 is at index 0.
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
  // Made before the menu, which is given a reference to it below.
  auto& profile = object.AddComponent<lobby::UserProfileCreator>();
  profile.Avatars = AvatarPictures();
  auto& menu = object.AddComponent<lobby::MainMenu>();
  menu.SceneName = core::SceneNames::kLevelScene;
  menu.UserProfile = profile;
  menu.ButtonSOund = engine::MakeAudioClip("ButtonClick", kButtonSoundLength);
  MakeLabel(engine, "Title", "Blackjack", &object, kTitlePoint, kTitleFontSize);
  MakeMenuButton(engine, "SinglePlayerButton", "Single Player", &object, ModePoint(0))
      .AddListener(Calling(menu, &lobby::MainMenu::StartSinglePlayer));
  MakeMenuButton(engine, "MultiPlayerButton", "Multiplayer", &object, ModePoint(1))
      .AddListener(Calling(menu, &lobby::MainMenu::StartMultiPlayer));
  MakeMenuButton(engine, "WifiButton", "Local Network", &object, ModePoint(2))
      .AddListener(Calling(menu, &lobby::MainMenu::StartMulitplayerWIthWifi));
  MakeMenuButton(engine, "QuitButton", "Quit", &object, ModePoint(3))
      .AddListener(Calling(menu, &lobby::MainMenu::QuitButtonPressed));
  return menu;
}

void BuildLogOutQuestion(engine::Engine& engine, lobby::GameSceneManager& header) {
  // A child of the header, moved back from the header's corner to the middle of the screen.
  const engine::Vector3 middle = kScreenMiddle - kProfilePoint;
  // With the screen's middle at (0, 240) and the header at (-320, 420), the offset is (320, -180).
  // It holds only while the header stands at kProfilePoint.
  engine::GameObject& popup =
      MakePicture(engine, "LogOutPopup", "PopupFrame", &header.GetGameObject(), middle,
                  kQuestionWidth, kQuestionHeight)
          .GetGameObject();
  MakeLabel(engine, "Question", "Log out?", &popup, {0.0f, 30.0f, 0.0f});
  // One weak handle, copied into both buttons' listeners, so hiding a popup that is already gone
  // does nothing.
  const auto hide = [popup = engine::Weak<engine::GameObject>(popup)] {
    if (engine::GameObject* live = popup.Get(); live != nullptr) {
      live->SetActive(false);
    }
  };
  engine::Button& yes = MakeMenuButton(engine, "YesButton", "Yes", &popup, {-60.0f, -30.0f, 0.0f});
  // Yes has two listeners, one to log out and one to put the question away; No has only the
  // second.
  yes.AddListener(Calling(header, &lobby::GameSceneManager::FbLogOut));
  yes.AddListener(hide);
  MakeMenuButton(engine, "NoButton", "No", &popup, {60.0f, -30.0f, 0.0f}).AddListener(hide);
  // Hidden once its children are in place. The header keeps a reference, through which it can show
  // the question again.
  popup.SetActive(false);
  header.fbPopup = popup;
}

lobby::GameSceneManager& BuildProfileHeader(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& object = engine.CreateObject("ProfileHeader", &canvas);
  // The picture, the name, the log-out button and its question are children placed relative to
  // this point, so moving it moves them all.
  object.GetTransform().SetLocalPosition(kProfilePoint);
  auto& header = object.AddComponent<lobby::GameSceneManager>();
  header.defaultFbProfilePic =
      engine::MakeSprite("DefaultProfilePicture", kPictureSize, kPictureSize);
  engine::Image& picture = MakePicture(engine, "ProfilePicture", "DefaultProfilePicture", &object,
                                       {}, kPictureSize, kPictureSize);
  // Makes the picture start with the very sprite the header keeps as its default, in place of the
  // one MakePicture set by name.
  picture.SetSprite(header.defaultFbProfilePic);
  header.fbProfilePic = picture;
  header.fbName = MakeLabel(engine, "ProfileName", "", &object, kNamePoint);
  MakeMenuButton(engine, "LogOutButton", "Log out", &object, kLogOutPoint)
      .AddListener(Calling(header, &lobby::GameSceneManager::FbLogOutButtonPressed));
  // Comes after the header has been moved, since the question's place is worked out from that
  // position.
  BuildLogOutQuestion(engine, header);
  return header;
}

// The one-line message at the top, where the menu says what a deletion did.
void BuildAlertLine(engine::Engine& engine, engine::GameObject& canvas,
                    lobby::GameSceneManager& header) {
  engine::Text& text = MakeLabel(engine, "GameAlert", "", &canvas, kAlertPoint, kAlertFontSize);
  // The alert component shares the object of the text it writes to.
  auto& alert = text.GetGameObject().AddComponent<presentation::GameAlert>();
  alert.AlertText = text;
  header.Alert = alert;
}

void BuildSettings(engine::Engine& engine, engine::GameObject& canvas,
                   lobby::GameSceneManager& header) {
  // Left at the canvas's origin, so the points from SettingsPoint, which are canvas units, can be
  // used for its children unchanged.
  engine::GameObject& settings = engine.CreateObject("Settings", &canvas);
  // Deleting cannot be undone, so the button asks first and says what goes.
  QuestionPopup deletion =
      MakeQuestionPopup(engine, "DeleteDataPopup", "Delete all your data?",
                        "Coins, name, level, settings and hand history will be lost.", &canvas);
  // Adds the deletion to a Yes button that already closes the popup, so this listener need not
  // hide anything.
  deletion.yes.AddListener(Calling(header, &lobby::GameSceneManager::DeleteAllPlayerPrefab));
  MakeMenuButton(engine, "PrivacyButton", "Privacy Policy", &settings,
                 SettingsPoint("Privacy Policy", 2))
      .AddListener(Calling(header, &lobby::GameSceneManager::PrivacyPolicyBtnPressed));
  // Only opens the question; the data goes when Yes is pressed there.
  MakeMenuButton(engine, "DeleteDataButton", "Delete Data", &settings,
                 SettingsPoint("Delete Data", 1))
      .AddListener(Calling(deletion.popup, &presentation::BasicPopup::EnablePopUp));
  engine::Button& exit =
      MakeMenuButton(engine, "ExitButton", "Exit", &settings, SettingsPoint("Exit", 0));
  // The quit component lives on the Exit button's own object, so the two go away together.
  exit.AddListener(Calling(exit.GetGameObject().AddComponent<lobby::QuitScript>(),
                           &lobby::QuitScript::ExitGame));
}

}  // namespace

// The canvas comes first as everything hangs under it, and the header before the two builders that
// take it. The sign-in popup is built last so that it lies over the rest of the menu.
void BuildStartScene(engine::Engine& engine) {
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  BuildMenu(engine, canvas);
  lobby::GameSceneManager& header = BuildProfileHeader(engine, canvas);
  BuildSettings(engine, canvas, header);
  BuildAlertLine(engine, canvas, header);
  BuildSignIn(engine, canvas, kLogInPoint);
}

// Only hands the builder to the engine under the scene's name, so this has to run before that
// scene is loaded.
void RegisterStartScene(engine::Engine& engine) {
  engine.RegisterScene(core::SceneNames::kStartScene, BuildStartScene);
}

}  // namespace scenes
