// The game's client of its social network, a web service at an address from the operator's
// settings: signing in with a name and a password (or creating the account), the graph
// requests of the signed-in player, and signing out. The bearer token the service gives at
// sign-in is kept in the preference store, so a sign-in outlives the run until it expires
// or the player signs out; it is never logged. Its sign-in screen is the scene's
// SignInPopup; while that screen is up the game is told it is hidden. Every answer reaches
// its callback on the main thread, from this component's Update. One per engine, on a root
// that survives scene loads; without a transport or an address it answers that the social
// network cannot be reached, and the game goes on as a guest.
#pragma once

#include "engine/Component.h"
#include "engine/HttpTransport.h"
#include "engine/Weak.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}  // namespace engine

namespace lobby {

class SignInPopup;

// One answer of the social network.
struct SocialAnswer {
  int status = 0;         // the HTTP status; 0 when the service could not be reached
  std::string error;      // what went wrong, for the player and the log; empty on success
  nlohmann::json fields;  // the JSON answer (null when none, or when it was a picture)
  std::string picture;    // the image bytes, when the answer was a picture

  bool Succeeded() const { return error.empty(); }
  // The "data" list of a list answer ({"data":[...]}), or null when the answer is none.
  const nlohmann::json* DataList() const;
};

class SocialNetwork : public engine::Component {
 public:
  static constexpr std::string_view kObjectName = "SocialNetwork";
  // The stored sign-in: the bearer token and the player's id on the social network.
  static constexpr std::string_view kTokenKey = "SocialNetworkToken";
  static constexpr std::string_view kUserIdKey = "SocialNetworkUserId";
  static constexpr const char* kUnreachable = "The social network cannot be reached";

  using Answered = std::function<void(SocialAnswer answer)>;
  using LoginDone = std::function<void(std::string error)>;  // empty on success
  using Visibility = std::function<void(bool shown)>;        // the game shown or hidden

  // The engine's client, created (offline) on first use.
  static SocialNetwork& Of(engine::Engine& engine);

  SocialNetwork();
  ~SocialNetwork() override;

  // The service's address, "http(s)://host:port"; an empty one means offline.
  void SetAddress(std::string address);
  const std::string& Address() const { return address_; }
  // A null transport is refused (logged) and the current one kept.
  void SetTransport(std::unique_ptr<engine::HttpTransport> transport);

  // Calls `initialised` at once; `visibility` is told whenever the sign-in screen hides or
  // shows the game.
  void Init(const std::function<void()>& initialised, Visibility visibility);
  // A sign-in of this or an earlier run is held (the service may still find it expired).
  bool IsLoggedIn() const;
  std::string UserId() const;
  // Shows the sign-in screen; `done` is told once the player signed in or gave up (the last
  // error, or that the sign-in was cancelled). Without a sign-in screen it fails at once.
  void LogInWithReadPermissions(LoginDone done);
  // A request of the signed-in player at `path` ("/me?fields=first_name"). A body, when
  // given, is sent as JSON. An answer of 401 forgets the sign-in.
  void Graph(std::string method, const std::string& path, const nlohmann::json& body,
             Answered done);
  void Graph(const std::string& path, Answered done);
  // Revokes the token at the service (unanswered) and forgets it.
  void LogOut();

  // The sign-in screen's side: it registers itself, and hands over what the player typed.
  void UseSignInScreen(SignInPopup& screen);
  void SubmitSignIn(std::string name, std::string password, bool createAccount);
  void CancelSignIn();
  bool SigningIn() const { return loginDone_ != nullptr; }
  // No request is waiting for its answer.
  bool Idle() const { return transport_->Pending() == 0; }

  void Update() override;

 private:
  void Send(engine::HttpRequest request, Answered done);
  void SignInWith(std::string name, std::string password);
  void SignInFailed(std::string error);
  void EndSignIn(std::string error);
  void SetGameShown(bool shown);
  // What the player reads of a failed answer: the service's own error text when it gave one.
  static std::string AnswerError(const engine::HttpResponse& response);

  std::unique_ptr<engine::HttpTransport> transport_;
  std::string address_;
  Visibility visibility_;
  engine::Weak<SignInPopup> screen_;
  LoginDone loginDone_;
  std::string lastSignInError_;
  bool signInSent_ = false;  // a sign-in request is on its way; the screen waits for it
};

}  // namespace lobby
