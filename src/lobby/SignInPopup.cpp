/*
 * Passes what the player typed to SocialNetwork, which in turn shows the screen, writes its
 * messages and hides it when the sign-in ends. The screen keeps no sign-in state of its own.
 */
#include "lobby/SignInPopup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "lobby/SocialNetwork.h"

#include <utility>

namespace lobby {

void SignInPopup::Awake() {
  SocialNetwork::Of(GetEngine()).UseSignInScreen(*this);
  if (engine::InputField* password = PasswordField.Get(); password != nullptr) {
    password->SetMasked(true);
  }
}

void SignInPopup::Show() {
  // Noted before the object is activated, so that its start does not hide a screen that was just
  // asked for.
  NoteShownOrHidden();
  ShowMessage("");
  GetGameObject().SetAsLastSibling();
  GetGameObject().SetActive(true);
}

void SignInPopup::Hide() {
  NoteShownOrHidden();
  if (engine::InputField* password = PasswordField.Get(); password != nullptr) {
    password->SetText("");
  }
  GetGameObject().SetActive(false);
}

void SignInPopup::ShowMessage(std::string message) {
  if (engine::Text* text = MessageText.Get(); text != nullptr) {
    text->SetText(std::move(message));
  }
}

void SignInPopup::SignIn() { Submit(false); }

void SignInPopup::CreateAccount() { Submit(true); }

// Does not hide the screen itself: ending the sign-in calls Hide.
void SignInPopup::Close() { SocialNetwork::Of(GetEngine()).CancelSignIn(); }

void SignInPopup::Submit(bool createAccount) {
  const engine::InputField* name = NameField.Get();
  const engine::InputField* password = PasswordField.Get();
  if (name == nullptr || password == nullptr) {
    return;
  }
  if (name->GetText().empty() || password->GetText().empty()) {
    ShowMessage("Type your name and your password");
    return;
  }
  // Written before submitting, because a submission can fail before it returns and its error must
  // replace this text.
  ShowMessage(createAccount ? "Creating your account..." : "Signing in...");
  SocialNetwork::Of(GetEngine()).SubmitSignIn(name->GetText(), password->GetText(), createAccount);
}

}  // namespace lobby
