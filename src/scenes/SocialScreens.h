// The social network's screens of the menu scenes and the online table: the sign-in popup
// (name and password, sign in or create the account), the "Log in" button that opens it, and
// the friends popup with its friends and invitations pages and the button that opens it.
#pragma once

namespace engine {
class Button;
class Engine;
class GameObject;
class InputField;
struct Vector3;
}  // namespace engine

namespace services {
class FBFriendsList;
}  // namespace services

namespace scenes {

// The sign-in popup over everything built before it, and a "Log in" button at `where`.
void BuildSignIn(engine::Engine& engine, engine::GameObject& canvas, engine::Vector3 where);
// The friends popup, and a button at `where` that opens it.
struct FriendsScreen {
  services::FBFriendsList& popup;
  engine::Button& opener;
};
FriendsScreen BuildFriendsPopup(engine::Engine& engine, engine::GameObject& canvas,
                                const char* buttonName, const char* buttonLabel,
                                engine::Vector3 where);

}  // namespace scenes
