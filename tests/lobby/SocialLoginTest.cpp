/*
 * Drives the main menu's sign-in, sign-up, start-up and log-out against a scripted server and
 * checks the popup, the header, the stored data and the requests sent. A test picks the answers
 * with Serve or Offline, opens the menu, presses buttons by name and calls Settle so that frames
 * pass and answers come in. Success leaves a login, the player's name and a picture file behind; a
 * failed attempt must leave none of them. The menu, FbScript and SocialNetwork share one engine,
 * so state carries over between the steps of a test.
 */
#include "core/SceneNames.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/MemoryHttpTransport.h"
#include "engine/Text.h"
#include "lobby/FbScript.h"
#include "lobby/MenuFixture.h"
#include "lobby/SignInPopup.h"
#include "lobby/SocialNetwork.h"
#include "support/LogCapture.h"
#include "support/SocialAnswers.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lobby::testing {
namespace {

using Json = nlohmann::json;
using platform::testing::LogCapture;
using testing_social::JsonAnswer;
using testing_social::kAddress;

constexpr double kFrame = 1.0 / 60.0;
// The expected request lines further down spell this token out after the word "as", so a change
// here must be made there too.
constexpr const char* kToken = "5f1e0c9a";
constexpr const char* kPassword = "correct horse battery";

// The main menu with a social network answering through `answers` (method and path, the
// address cut off); a request it does not know gets 404.
class SocialLoginTest : public MenuFixture {
 protected:
  using Answers = testing_social::SocialAnswers::Answers;

  SocialLoginTest() { Serve(TheServer()); }

  // Builds a fresh table on each call, so a test can replace one answer and leave the rest
  // working. The picture answer reads the member when the request arrives, not when the table is
  // built.
  Answers TheServer() {
    return {
        {"POST /login",
         [] {
           return JsonAnswer(200, {{"token", kToken}, {"id", "7"}});
         }},
        {"GET /me?fields=first_name",
         [] {
           return JsonAnswer(200, {{"id", "7"}, {"first_name", "Ann"}});
         }},
        {"GET /me/picture?type=square&height=128&width=128",
         [this] {
           return engine::HttpResponse{200, "image/png", picture, ""};
         }},
        {"POST /logout",
         [] {
           return engine::HttpResponse{204, "", "", ""};
         }},
    };
  }

  void Serve(Answers answers) { social.Serve(std::move(answers)); }
  void Offline() { social.Offline(); }
  std::vector<std::string> Requests() const { return social.Requests(); }

  void OpenMenu() {
    engine.LoadFirstScene(core::SceneNames::kStartScene);
    engine.Step(kFrame);
  }
  // Lets every request be answered.
  void Settle() {
    // Several frames are allowed because requests follow from answers: the profile is asked for
    // after the login has returned a token, and a new account adds a step before that. The popup
    // has stopped game time meanwhile, so answers must come in by frames and not by scaled time.
    for (int frame = 0; frame < 10; ++frame) {
      engine.Step(kFrame);
    }
  }
  // Presses the log-in button first, since that opens the popup whose fields are then filled; the
  // last argument chooses between signing in and creating an account.
  void SignIn(const char* name, const char* password, const char* button = "SignInButton") {
    Press("LogInButton");
    Popup().NameField->SetText(name);
    Popup().PasswordField->SetText(password);
    Press(button);
    Settle();
  }

  // The lookup passes true because the popup is also examined after it has closed, when its object
  // is inactive.
  SignInPopup& Popup() { return *engine.FindObjectOfType<SignInPopup>(true); }
  bool PopupOpen() { return Popup().GetGameObject().ActiveSelf(); }
  std::string PopupMessage() { return Popup().MessageText->GetText(); }
  std::string ShownName() {
    return engine.Find("ProfileName")->GetComponent<engine::Text>()->GetText();
  }
  engine::SpriteRef ShownPicture() {
    return engine.Find("ProfilePicture")->GetComponent<engine::Image>()->GetSprite();
  }
  std::string picture = testing_pictures::PngBytes(128, 128);
  testing_social::SocialAnswers social{engine};
};

TEST_F(SocialLoginTest, SigningInStoresTheNameAndThePictureAndTheHeaderShowsThem) {
  LogCapture log;
  OpenMenu();
  Press("LogInButton");
  ASSERT_TRUE(PopupOpen());
  EXPECT_TRUE(Popup().PasswordField->Masked());
  EXPECT_EQ(engine.GetClock().TimeScale(), 0.0) << "the game waits behind the sign-in";

  Popup().NameField->SetText("Ann");
  Popup().PasswordField->SetText(kPassword);
  Press("SignInButton");
  Settle();

  // The login carries no token; the two requests after it carry the one it returned, seen here as
  // the "as" suffix.
  EXPECT_EQ(Requests(), (std::vector<std::string>{
                            "POST /login",
                            "GET /me?fields=first_name as 5f1e0c9a",
                            "GET /me/picture?type=square&height=128&width=128 as 5f1e0c9a",
                        }));
  EXPECT_EQ(Json::parse(social.Sent()[0].body), (Json{{"name", "Ann"}, {"password", kPassword}}));
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(Popup().PasswordField->GetText(), "") << "no password is kept on the screen";
  EXPECT_EQ(engine.GetClock().TimeScale(), 1.0);
  EXPECT_EQ(engine.Preferences().GetString("UserName"), "Ann");
  EXPECT_EQ(*FbScript::fbUserName, "Ann");
  EXPECT_EQ(files->ReadFile("FacebookProfilePicture.png"), picture);
  EXPECT_EQ(ShownName(), "Ann");
  ASSERT_NE(*FbScript::fbUserImg, nullptr);
  EXPECT_EQ(ShownPicture(), *FbScript::fbUserImg);
  EXPECT_EQ(core::GameData::PlayerName, "Ann");
  EXPECT_TRUE(SocialNetwork::Of(engine).IsLoggedIn());
  EXPECT_EQ(SocialNetwork::Of(engine).UserId(), "7");
  EXPECT_EQ(log.Text().find(kPassword), std::string::npos) << "a password is never logged";
  EXPECT_EQ(log.Text().find(kToken), std::string::npos) << "a token is never logged";
}

TEST_F(SocialLoginTest, AFailedSignInSaysWhyChangesNothingAndIsLoggedWhenGivenUp) {
  const struct {
    const char* name;
    std::function<void()> server;
    const char* said;
  } cases[] = {
      {"offline", [this] { Offline(); }, "cannot be reached"},
      {"wrong password",
       [this] {
         Answers answers = TheServer();
         answers["POST /login"] = [] {
           return JsonAnswer(401, {{"error", "wrong name or password"}});
         };
         Serve(answers);
       },
       "wrong name or password"},
      {"too many attempts",
       [this] {
         Answers answers = TheServer();
         answers["POST /login"] = [] { return JsonAnswer(429, {{"error", "too many attempts"}}); };
         Serve(answers);
       },
       "too many attempts"},
      {"no token in the answer",
       [this] {
         // Status 200 without a token still counts as a failure: the id alone does not sign the
         // player in.
         Answers answers = TheServer();
         answers["POST /login"] = [] { return JsonAnswer(200, {{"id", "7"}}); };
         Serve(answers);
       },
       "gave no sign-in"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // A new capture per row keeps a reason logged by an earlier case from satisfying this one.
    LogCapture log;
    row.server();
    OpenMenu();
    SignIn("Ann", kPassword);

    EXPECT_TRUE(PopupOpen()) << "the player may try again";
    EXPECT_NE(PopupMessage().find(row.said), std::string::npos) << PopupMessage();
    // Closing the popup is what gives the attempt up, so the log is examined after it; by then
    // game time must run again.
    Press("SignInCloseButton");
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(log.Has(spdlog::level::debug, row.said));
    EXPECT_EQ(engine.GetClock().TimeScale(), 1.0);
    EXPECT_FALSE(SocialNetwork::Of(engine).IsLoggedIn());
    EXPECT_FALSE(engine.Preferences().HasKey("UserName"));
    EXPECT_FALSE(files->Exists("FacebookProfilePicture.png"));
    EXPECT_EQ(ShownName(), "Guest");
  }
}

TEST_F(SocialLoginTest, ANewAccountIsCreatedThenSignedIn) {
  Answers answers = TheServer();
  answers["POST /accounts"] = [] { return JsonAnswer(201, {{"id", "7"}, {"name", "Ann"}}); };
  // Serve takes the table by value, so the one held here can be altered and served again below.
  Serve(answers);
  OpenMenu();
  SignIn("Ann", kPassword, "CreateAccountButton");
  ASSERT_GE(Requests().size(), 2U);
  EXPECT_EQ(Requests()[0], "POST /accounts");
  EXPECT_EQ(Requests()[1], "POST /login");
  EXPECT_TRUE(SocialNetwork::Of(engine).IsLoggedIn());

  answers["POST /accounts"] = [] { return JsonAnswer(409, {{"error", "name taken"}}); };
  Serve(answers);
  // Without this the login from the first half would still hold, and the last check could not tell
  // a refused account from an accepted one.
  SocialNetwork::Of(engine).LogOut();
  SignIn("Ann", kPassword, "CreateAccountButton");
  EXPECT_EQ(PopupMessage(), "name taken");
  EXPECT_FALSE(SocialNetwork::Of(engine).IsLoggedIn()) << "no sign-in follows a refused account";
}

TEST_F(SocialLoginTest, AtStartAHeldLoginFetchesTheProfileAndNoneFetchesNothing) {
  OpenMenu();
  Settle();
  EXPECT_TRUE(Requests().empty());

  // A second engine stands for another start of the program, this time with a token in its store.
  // The token has to be there before FbScript::Of, which sends the requests.
  engine::Engine second;
  engine::Engine::Scope scope(second);
  auto owned = std::make_unique<engine::MemoryHttpTransport>();
  engine::MemoryHttpTransport& answering = *owned;
  SocialNetwork::Of(second).SetTransport(std::move(owned));
  SocialNetwork::Of(second).SetAddress(kAddress);
  second.Preferences().SetString(SocialNetwork::kTokenKey, kToken);
  FbScript::Of(second);
  // Both requests are out already, with no frame stepped since the start: the picture does not
  // wait for the name.
  ASSERT_EQ(answering.Sent().size(), 2U);
  EXPECT_EQ(answering.Sent()[0].address, std::string(kAddress) + "/me?fields=first_name");
  EXPECT_EQ(answering.Sent()[1].bearer, kToken);
}

TEST_F(SocialLoginTest, AnExpiredTokenIsForgottenAndLoggingOutRevokesIt) {
  OpenMenu();
  SignIn("Ann", kPassword);
  ASSERT_TRUE(SocialNetwork::Of(engine).IsLoggedIn());

  Press("LogOutButton");
  Press("YesButton");
  Settle();
  EXPECT_EQ(Requests().back(), "POST /logout as 5f1e0c9a");
  EXPECT_FALSE(SocialNetwork::Of(engine).IsLoggedIn());
  EXPECT_EQ(ShownName(), "Guest");

  // A leftover token looks like a login until the server refuses it; SetInit asks for the profile,
  // and the 401 must clear the login.
  engine.Preferences().SetString(SocialNetwork::kTokenKey, "stale");
  Answers answers = TheServer();
  answers["GET /me?fields=first_name"] = [] { return JsonAnswer(401, {{"error", "sign in"}}); };
  Serve(answers);
  FbScript::Of(engine).SetInit();
  Settle();
  EXPECT_FALSE(SocialNetwork::Of(engine).IsLoggedIn());
}

}  // namespace
}  // namespace lobby::testing
