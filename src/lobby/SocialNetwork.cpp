/*
 * Turns sign-ins and graph requests into HTTP requests and hands each outcome to a callback.
 * Requests that expect an answer go through Send, which sorts the response into an error, a
 * picture or JSON. Update polls the transport and callbacks run from there, except that without an
 * address Send answers before it returns. During a sign-in loginDone_ is set, and signInSent_
 * while its requests are out; EndSignIn clears both. The token lands in the preference store,
 * where Graph reads it for each request.
 */
#include "lobby/SocialNetwork.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MemoryHttpTransport.h"
#include "engine/ReplaceService.h"
#include "lobby/SignInPopup.h"

#include <fmt/format.h>

#include <utility>

namespace lobby {
namespace {

using Json = nlohmann::json;

constexpr int kUnauthorized = 401;
constexpr int kFirstFailure = 400;

bool IsPicture(std::string_view contentType) {
  return contentType.starts_with("image/png") || contentType.starts_with("image/jpeg");
}

}  // namespace

// On an answer that is no object find returns the end, so nothing is read from it. An empty list,
// {"data":[]}, is returned as a list and not as null. The pointer leads into fields, so it must
// not outlive this answer.
const Json* SocialAnswer::DataList() const {
  const auto data = fields.find("data");
  return fields.is_object() && data != fields.end() && data->is_array() ? &*data : nullptr;
}

SocialNetwork& SocialNetwork::Of(engine::Engine& engine) {
  return engine.PersistentComponent<SocialNetwork>(kObjectName);
}

SocialNetwork::SocialNetwork() : transport_(std::make_unique<engine::MemoryHttpTransport>()) {}

SocialNetwork::~SocialNetwork() = default;

void SocialNetwork::SetAddress(std::string address) {
  while (address.ends_with('/')) {
    address.pop_back();
  }
  address_ = std::move(address);
}

void SocialNetwork::SetTransport(std::unique_ptr<engine::HttpTransport> transport) {
  engine::ReplaceService(transport_, std::move(transport), kObjectName, "web transport");
}

void SocialNetwork::Init(const std::function<void()>& initialised, Visibility visibility) {
  visibility_ = std::move(visibility);
  if (initialised) {
    initialised();
  }
}

bool SocialNetwork::IsLoggedIn() const {
  return !GetEngine().Preferences().GetString(kTokenKey).empty();
}

std::string SocialNetwork::UserId() const {
  return GetEngine().Preferences().GetString(kUserIdKey);
}

void SocialNetwork::LogInWithReadPermissions(LoginDone done) {
  SignInPopup* screen = screen_.Get();
  if (screen == nullptr) {
    if (done) {
      done("There is no sign-in screen here");
    }
    return;
  }
  // The earlier caller is told before its callback is replaced. EndSignIn also hides the screen,
  // so Show has to come after it.
  if (loginDone_) {
    EndSignIn("Another sign-in started");
  }
  // loginDone_ doubles as the mark of a running sign-in, so a caller without a callback gets one
  // that does nothing.
  loginDone_ = done ? std::move(done) : [](const std::string&) {};
  lastSignInError_.clear();
  SetGameShown(false);
  screen->Show();
}

void SocialNetwork::UseSignInScreen(SignInPopup& screen) { screen_ = screen; }

void SocialNetwork::SubmitSignIn(std::string name, std::string password, bool createAccount) {
  if (!loginDone_ || signInSent_) {
    return;
  }
  // Set before sending, because without an address the failure arrives inside Send and
  // SignInFailed clears the flag again. While it is set, further presses are dropped by the test
  // above.
  signInSent_ = true;
  if (!createAccount) {
    SignInWith(std::move(name), std::move(password));
    return;
  }
  const Json account{{"name", name}, {"password", password}};
  engine::HttpRequest request{"POST", address_ + "/accounts", "", "application/json",
                              account.dump()};
  // Success leads on to a login with the same name and password, so the callback keeps copies of
  // both. The weak handle is tested before any member is used, since the component may be gone
  // when the answer comes.
  Send(std::move(request), [this, handle = engine::Weak<SocialNetwork>(*this), name,
                            password](SocialAnswer answer) mutable {
    if (handle.Get() == nullptr) {
      return;
    }
    if (!answer.Succeeded()) {
      SignInFailed(std::move(answer.error));
      return;
    }
    SignInWith(std::move(name), std::move(password));
  });
}

void SocialNetwork::SignInWith(std::string name, std::string password) {
  const Json credentials{{"name", std::move(name)}, {"password", std::move(password)}};
  engine::HttpRequest request{"POST", address_ + "/login", "", "application/json",
                              credentials.dump()};
  Send(std::move(request),
       [this, handle = engine::Weak<SocialNetwork>(*this)](SocialAnswer answer) {
         if (handle.Get() == nullptr) {
           return;
         }
         const Json& fields = answer.fields;
         // An empty body leaves fields null, for which contains is false, so that answer is
         // refused too. Checking the types here keeps the reads below from throwing on a wrong
         // one.
         if (answer.Succeeded() && !(fields.contains("token") && fields["token"].is_string() &&
                                     fields.contains("id") && fields["id"].is_string())) {
           answer.error = "The social network gave no sign-in";
         }
         if (!answer.Succeeded()) {
           SignInFailed(std::move(answer.error));
           return;
         }
         engine::PreferenceStore& preferences = GetEngine().Preferences();
         preferences.SetString(kTokenKey, fields["token"].get<std::string>());
         preferences.SetString(kUserIdKey, fields["id"].get<std::string>());
         EndSignIn("");
       });
}

void SocialNetwork::SignInFailed(std::string error) {
  // The screen stays up with the reason, so the player can correct it or give up.
  signInSent_ = false;
  lastSignInError_ = error;
  // Without a screen the player has no way to retry or give up, so the caller is told at once.
  if (SignInPopup* screen = screen_.Get(); screen != nullptr) {
    screen->ShowMessage(std::move(error));
  } else {
    EndSignIn(std::move(error));
  }
}

void SocialNetwork::CancelSignIn() {
  EndSignIn(lastSignInError_.empty() ? "The sign-in was cancelled" : lastSignInError_);
}

void SocialNetwork::EndSignIn(std::string error) {
  if (!loginDone_) {
    return;
  }
  // The callback is moved out and the state cleared before it runs, so it can start another
  // sign-in itself without that one being mistaken for this one.
  LoginDone done = std::move(loginDone_);
  loginDone_ = nullptr;
  signInSent_ = false;
  if (SignInPopup* screen = screen_.Get(); screen != nullptr) {
    screen->Hide();
  }
  SetGameShown(true);
  done(std::move(error));
}

void SocialNetwork::SetGameShown(bool shown) {
  if (visibility_) {
    visibility_(shown);
  }
}

void SocialNetwork::Graph(const std::string& path, Answered done) {
  Graph("GET", path, nullptr, std::move(done));
}

void SocialNetwork::Graph(std::string method, const std::string& path, const Json& body,
                          Answered done) {
  engine::HttpRequest request{std::move(method), address_ + path,
                              GetEngine().Preferences().GetString(kTokenKey), "", ""};
  if (!body.is_null()) {
    request.contentType = "application/json";
    // Text that is not valid UTF-8 would make a plain dump throw; here the bad bytes are replaced
    // instead.
    request.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  // The caller gets its answer even when this component is gone; only forgetting the token needs
  // the component.
  Send(std::move(request),
       [handle = engine::Weak<SocialNetwork>(*this), done = std::move(done)](SocialAnswer answer) {
         SocialNetwork* live = handle.Get();
         if (live != nullptr && answer.status == kUnauthorized) {
           // The token expired or was revoked: the player signs in again.
           live->GetEngine().Preferences().DeleteKey(kTokenKey);
         }
         if (done) {
           done(std::move(answer));
         }
       });
}

void SocialNetwork::LogOut() {
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  // Read before the keys are deleted, because the request to the service still has to carry it.
  // The local sign-in is gone whatever the service does.
  const std::string token = preferences.GetString(kTokenKey);
  preferences.DeleteKey(kTokenKey);
  preferences.DeleteKey(kUserIdKey);
  if (!token.empty() && !address_.empty()) {
    transport_->Send({"POST", address_ + "/logout", token, "", ""}, nullptr);
    SetWantsUpdate(true);
  }
}

// done is called without a test, so it must not be empty; Graph wraps its caller's callback for
// that reason.
void SocialNetwork::Send(engine::HttpRequest request, Answered done) {
  if (address_.empty()) {
    SocialAnswer answer;
    answer.error = fmt::format("{}: no address is set", kUnreachable);
    done(std::move(answer));
    return;
  }
  const std::string what = fmt::format("{} {}", request.method, request.address);
  transport_->Send(std::move(request),
                   [what, done = std::move(done)](const engine::HttpResponse& response) {
                     SocialAnswer answer;
                     answer.status = response.status;
                     // A 404 ends here as an error, while a 204 without a body passes all branches
                     // and succeeds with null fields.
                     if (!response.Answered() || response.status >= kFirstFailure) {
                       answer.error = AnswerError(response);
                       // The address names the path only; tokens and bodies stay out of logs.
                       engine::Log().warn("social network: {}: {}", what, answer.error);
                     } else if (IsPicture(response.contentType)) {
                       answer.picture = response.body;
                     } else if (!response.body.empty()) {
                       // With exceptions turned off, bad JSON comes back as a discarded value. It
                       // is reset to null and an error set, so even a 200 then counts as failed.
                       answer.fields = Json::parse(response.body, nullptr, false);
                       if (answer.fields.is_discarded()) {
                         answer.fields = nullptr;
                         answer.error = "The social network gave an answer that is no JSON";
                       }
                     }
                     done(std::move(answer));
                   });
  // Wakes Update, which stops itself once nothing is pending.
  SetWantsUpdate(true);
}

std::string SocialNetwork::AnswerError(const engine::HttpResponse& response) {
  if (!response.Answered()) {
    return fmt::format("{} ({})", kUnreachable, response.error);
  }
  // A 409 with {"error":"Name taken"} gives "Name taken". A 500 with an HTML page parses to a
  // discarded value, which is no object, and gives "The social network answered 500".
  const Json body = Json::parse(response.body, nullptr, false);
  if (body.is_object() && body.contains("error") && body["error"].is_string()) {
    return body["error"].get<std::string>();
  }
  return fmt::format("The social network answered {}", response.status);
}

void SocialNetwork::Update() {
  transport_->Poll();
  // Counted after Poll, because a callback may have sent a new request, as creating an account
  // does with its login, and that one needs polling too.
  SetWantsUpdate(transport_->Pending() > 0);
}

}  // namespace lobby
