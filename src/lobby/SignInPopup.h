// The social network's sign-in screen: a name and a password, with buttons to sign in, to
// create the account and sign in, and to give up, and a line that says what went wrong. It
// registers itself with the engine's SocialNetwork when created, which shows it for a
// sign-in and hides it when the sign-in ends. The password field is masked and emptied
// whenever the screen hides. Hides when it starts unless shown before; lives on its object.
#pragma once

#include "engine/Weak.h"
#include "presentation/StartsHidden.h"

#include <string>

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace lobby {

class SignInPopup : public presentation::StartsHidden {
 public:
  engine::Weak<engine::InputField> NameField;
  engine::Weak<engine::InputField> PasswordField;
  engine::Weak<engine::Text> MessageText;

  void Awake() override;
  void Show();
  void Hide();
  void ShowMessage(std::string message);

  // Bound to the screen's buttons.
  void SignIn();
  void CreateAccount();
  void Close();

 private:
  void Submit(bool createAccount);
  void HideAtStart() override { Hide(); }
};

}  // namespace lobby
