/*
 * Builds the sign-in popup and the friends popup, each as a framed picture whose object also
 * carries the popup component. The labels, fields and buttons are children of that object, placed
 * from its middle, and the component gets references to those it must read or change. Buttons
 * reach their component through Calling, so a press after the component is gone is dropped. Friend
 * and invitation rows are handed over as templates, which the popup can use once it has people to
 * show.
 */
#include "scenes/SocialScreens.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/ScrollContent.h"
#include "lobby/FbScript.h"
#include "lobby/SignInPopup.h"
#include "presentation/AnimatedPopup.h"
#include "scenes/LevelBar.h"
#include "scenes/SceneWiring.h"
#include "services/AcceptInvitationButton.h"
#include "services/FBFriendsList.h"
#include "services/FaceBookManager.h"
#include "services/FriendRaw.h"
#include "services/InvitaionRaw.h"

namespace scenes {
namespace {

// Canvas units. The sign-in popup: the two fields under the title, the message under them,
// the three buttons at the bottom. The friends popup: tabs under the title, the page's rows
// down from its top, the friend field and the close button at the bottom.
constexpr float kSignInWidth = 460.0f;
// The popup's edges lie 150 above and below its middle, so the title at 115 and the buttons at
// -105 both stay inside the frame.
constexpr float kSignInHeight = 300.0f;
constexpr float kFriendsWidth = 560.0f;
// Half of this is 200: the title at 175 and the bottom buttons at -170 are set to fit between the
// edges, so a lower frame means moving them too.
constexpr float kFriendsHeight = 400.0f;
constexpr float kFieldX = 50.0f;
constexpr float kLabelX = -150.0f;
constexpr float kSmallFont = 16.0f;
constexpr float kRowPicture = 36.0f;
constexpr std::size_t kNameCharacters = 24;
constexpr std::size_t kPasswordCharacters = 128;
constexpr std::size_t kFriendNameCharacters = 24;

// Makes the bare field only; a caption, where one is wanted, is a separate label that the caller
// places at the same height.
engine::InputField& MakeField(engine::Engine& engine, const char* name, engine::GameObject& parent,
                              engine::Vector3 where, std::size_t limit) {
  engine::GameObject& object = engine.CreateObject(name, &parent);
  object.GetTransform().SetLocalPosition(where);
  auto& field = object.AddComponent<engine::InputField>();
  field.SetCharacterLimit(limit);
  return field;
}

// A row's picture at its left and the person's name at `nameX`.
template <class Row>
Row& MakePersonRow(engine::GameObject& row, float nameX) {
  // Works for any row type that has PlayerPhoto and PlayerNameText. The name stays empty and the
  // photo shows the default picture until the row is filled, and the component is returned so that
  // the caller can add what its kind of row has besides.
  engine::Engine& engine = row.GetEngine();
  auto& filled = row.AddComponent<Row>();
  filled.PlayerPhoto = MakePicture(engine, "PlayerPhoto", "DefaultProfilePicture", &row,
                                   {-200.0f, 0.0f, 0.0f}, kRowPicture, kRowPicture);
  filled.PlayerNameText =
      MakeLabel(engine, "PlayerNameText", "", &row, {nameX, 0.0f, 0.0f}, kSmallFont);
  return filled;
}

engine::Template FriendRow() {
  return {"FriendRaw", [](engine::GameObject& row) {
            engine::Engine& engine = row.GetEngine();
            // With no room column to fit in, the name can stand 30 units further right than in an
            // invitation row.
            auto& filled = MakePersonRow<services::FriendRaw>(row, -60.0f);
            filled.InviteButton =
                MakeMenuButton(engine, "InviteButton", "Invite", &row, {170.0f, 0.0f, 0.0f});
          }};
}

engine::Template InvitationRow() {
  return {"InvitaionRaw", [](engine::GameObject& row) {
            engine::Engine& engine = row.GetEngine();
            // The name moves left to -90 to leave room for the room's ID at 40, before the button
            // at 170.
            auto& filled = MakePersonRow<services::InvitaionRaw>(row, -90.0f);
            filled.RoomIDText =
                MakeLabel(engine, "RoomIDText", "", &row, {40.0f, 0.0f, 0.0f}, kSmallFont);
            engine::Button& accept =
                MakeMenuButton(engine, "AcceptButton", "Accept", &row, {170.0f, 0.0f, 0.0f});
            // This component sits on the button's own object, not on the row; the row only keeps a
            // reference to it.
            filled.Button = accept.GetGameObject().AddComponent<services::AcceptInvitationButton>();
          }};
}

// A page of the popup: its rows' scrolling parent under the tabs.
engine::GameObject& MakePage(engine::Engine& engine, const char* name, engine::GameObject& popup,
                             engine::GameObject*& content) {
  // Two objects are needed because the popup is given the page and the rows' parent separately:
  // the page is returned and the parent comes back through `content`. The page is not moved, so
  // the rows start at 85 in the popup's own units, 50 below the tab buttons at 135.
  engine::GameObject& page = engine.CreateObject(name, &popup);
  engine::GameObject& rows = engine.CreateObject("Content", &page);
  rows.GetTransform().SetLocalPosition({0.0f, 85.0f, 0.0f});
  rows.AddComponent<engine::ScrollContent>();
  content = &rows;
  return page;
}

}  // namespace

void BuildSignIn(engine::Engine& engine, engine::GameObject& canvas, engine::Vector3 where) {
  lobby::FbScript& login = lobby::FbScript::Of(engine);
  // The press goes to the login client and not to the popup built below.
  MakeMenuButton(engine, "LogInButton", "Log in", &canvas, where)
      .AddListener(Calling(login, &lobby::FbScript::FBlogin));
  engine::GameObject& object = MakePicture(engine, "SignInPopup", "PopupFrame", &canvas,
                                           kScreenMiddle, kSignInWidth, kSignInHeight)
                                   .GetGameObject();
  MakeLabel(engine, "Title", "Log in to the social network", &object, {0.0f, 115.0f, 0.0f});
  // Each caption shares its y with its field, 60 for the name and 5 for the password, so move them
  // in pairs.
  MakeLabel(engine, "NameLabel", "Name", &object, {kLabelX, 60.0f, 0.0f});
  MakeLabel(engine, "PasswordLabel", "Password", &object, {kLabelX, 5.0f, 0.0f});
  auto& popup = object.AddComponent<lobby::SignInPopup>();
  popup.NameField = MakeField(engine, "NameField", object, {kFieldX, 60.0f, 0.0f}, kNameCharacters);
  popup.PasswordField =
      MakeField(engine, "PasswordField", object, {kFieldX, 5.0f, 0.0f}, kPasswordCharacters);
  // Empty at first; the popup component holds it so that it can put a message there.
  popup.MessageText = MakeLabel(engine, "Message", "", &object, {0.0f, -45.0f, 0.0f}, kSmallFont);
  MakeMenuButton(engine, "SignInButton", "Log in", &object, {-140.0f, -105.0f, 0.0f})
      .AddListener(Calling(popup, &lobby::SignInPopup::SignIn));
  MakeMenuButton(engine, "CreateAccountButton", "Create account", &object, {10.0f, -105.0f, 0.0f})
      .AddListener(Calling(popup, &lobby::SignInPopup::CreateAccount));
  MakeMenuButton(engine, "SignInCloseButton", "Close", &object, {160.0f, -105.0f, 0.0f})
      .AddListener(Calling(popup, &lobby::SignInPopup::Close));
}

// The result holds plain references to objects of this scene, so a caller must not keep it beyond
// the scene's life.
FriendsScreen BuildFriendsPopup(engine::Engine& engine, engine::GameObject& canvas,
                                const char* buttonName, const char* buttonLabel,
                                engine::Vector3 where) {
  // Called before the popup is made so that the manager exists by then; the result is not used.
  services::FaceBookManager::Of(engine);
  engine::GameObject& object = MakePicture(engine, "FriendsPopup", "PopupFrame", &canvas,
                                           kScreenMiddle, kFriendsWidth, kFriendsHeight)
                                   .GetGameObject();
  MakeLabel(engine, "Title", "Friends", &object, {0.0f, 175.0f, 0.0f});
  // The clip takes its name from AnimatedPopup's constant, and its 0.3 seconds match the length of
  // the sound set below.
  object.AddComponent<engine::Animation>().AddClip(
      GrowClip(presentation::AnimatedPopup::kClipName, 0.3));
  auto& popup = object.AddComponent<services::FBFriendsList>();
  popup.PopupClip = engine::MakeAudioClip("PopupSlide", 0.3f);
  popup.Friend_Raw = FriendRow();
  popup.Invitation_Raw = InvitationRow();
  // Null only until the two MakePage calls fill them; the dereferences further down rely on those
  // calls coming first.
  engine::GameObject* friendRows = nullptr;
  engine::GameObject* invitationRows = nullptr;
  popup.FriendsTab = MakePage(engine, "FriendsTab", object, friendRows);
  popup.InvitationTab = MakePage(engine, "InvitationTab", object, invitationRows);
  popup.FaceBookFriendContentRect = *friendRows;
  popup.FaceBookInvitationContentRect = *invitationRows;
  MakeMenuButton(engine, "FriendsTabButton", "Friends", &object, {-100.0f, 135.0f, 0.0f})
      .AddListener(Calling(popup, &services::FBFriendsList::ShowFriendTab));
  MakeMenuButton(engine, "InvitationTabButton", "Invitations", &object, {75.0f, 135.0f, 0.0f})
      .AddListener(Calling(popup, &services::FBFriendsList::ShowInvitationTab));
  popup.MessageText = MakeLabel(engine, "Message", "", &object, {0.0f, -85.0f, 0.0f}, kSmallFont);
  popup.FriendNameField =
      MakeField(engine, "FriendNameField", object, {-110.0f, -125.0f, 0.0f}, kFriendNameCharacters);
  MakeMenuButton(engine, "AddFriendButton", "Add friend", &object, {130.0f, -125.0f, 0.0f})
      .AddListener(Calling(popup, &services::FBFriendsList::AddFriend));
  MakeMenuButton(engine, "AppRequestButton", "Ask to play", &object, {-90.0f, -170.0f, 0.0f})
      .AddListener(Calling(popup, &services::FBFriendsList::AppRequest));
  // Close and the opener below bind the same method with opposite arguments, false to hide the
  // popup and true to show it.
  MakeMenuButton(engine, "FriendsCloseButton", "Close", &object, {90.0f, -170.0f, 0.0f})
      .AddListener(Calling(popup, &services::FBFriendsList::SetObjectStatusIs, false));
  // Stands under the canvas, outside the popup, so it can still be pressed while the popup is
  // hidden.
  engine::Button& opener = MakeMenuButton(engine, buttonName, buttonLabel, &canvas, where);
  opener.AddListener(Calling(popup, &services::FBFriendsList::SetObjectStatusIs, true));
  return {popup, opener};
}

}  // namespace scenes
