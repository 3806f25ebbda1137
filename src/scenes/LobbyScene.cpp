#include "scenes/LobbyScene.h"

#include "core/GameAmounts.h"
#include "core/SceneNames.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "lobby/BonusBox.h"
#include "lobby/DailyBonusPopup.h"
#include "lobby/FbScript.h"
#include "lobby/FreeChipsPopup.h"
#include "lobby/LevelButton.h"
#include "lobby/LevelController.h"
#include "lobby/NewJoinRaw.h"
#include "lobby/NewJoinsPopup.h"
#include "lobby/PlayerProfile.h"
#include "presentation/BasicPopup.h"
#include "presentation/GameAlert.h"
#include "scenes/LevelBar.h"
#include "scenes/SceneSound.h"
#include "scenes/SceneWiring.h"
#include "scenes/ServiceScreens.h"
#include "scenes/SocialScreens.h"
#include "services/FaceBookManager.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace scenes {
namespace {

using lobby::LevelController;

constexpr int kBonusBoxCount = 5;
constexpr std::size_t kNameCharacters = 16;

// The table buttons; each starts the same table (see LevelButton), the names are looks.
// Their own limits are what the buttons carry until pressed; the labels show the table's.
constexpr std::array<core::LevelData, 5> kTableButtons{{
    {100, 10000, core::LevelType::Novice},
    {1000, 100000, core::LevelType::Amature},
    {5000, 500000, core::LevelType::Junior},
    {10000, 1000000, core::LevelType::Senior},
    {100000, 10000000, core::LevelType::VIP},
}};

// Canvas units (pixels of the 800 x 480 reference screen from its bottom centre). The top
// line holds the level bar at the left, the alert in the middle and the top-right column
// (settings, leaderboard, free coins); under it the name field; the table buttons stand
// in a row across the middle, the private room under them, the way back at the bottom
// left and the player's panel (picture, name, balance) at the bottom right. The popups stand in the
// middle, over everything built before them.
constexpr engine::Vector3 kAlertPoint{0.0f, 458.0f, 0.0f};
constexpr engine::Vector3 kNameLabelPoint{-200.0f, 390.0f, 0.0f};
constexpr engine::Vector3 kNamePoint{0.0f, 390.0f, 0.0f};
constexpr engine::Vector3 kLevelPoint{-300.0f, 452.0f, 0.0f};
constexpr float kTableRowY = 252.0f;
constexpr float kTableStep = 152.0f;
constexpr float kTableButtonWidth = 140.0f;
constexpr float kTableButtonHeight = 64.0f;
constexpr float kTableFontSize = 20.0f;
constexpr float kTableLimitsDrop = -16.0f;
constexpr float kTableLimitsFontSize = 13.0f;
constexpr engine::Vector3 kPrivateRoomPoint{0.0f, 160.0f, 0.0f};
constexpr engine::Vector3 kBackPoint{-330.0f, 36.0f, 0.0f};
constexpr engine::Vector3 kProfilePoint{300.0f, 50.0f, 0.0f};  // the player's panel
constexpr engine::Vector3 kProfilePicturePoint{-70.0f, 0.0f, 0.0f};
constexpr float kProfilePictureSize = 48.0f;
constexpr engine::Vector3 kProfileNamePoint{10.0f, 12.0f, 0.0f};
constexpr engine::Vector3 kProfileBalancePoint{10.0f, -12.0f, 0.0f};
constexpr int kFreeCoinsRow = 2;  // in the top-right column, under the leaderboard
// The social network's login and the friends, along the bottom between the way back and the
// player's panel.
constexpr engine::Vector3 kFriendsPoint{-20.0f, 36.0f, 0.0f};
constexpr engine::Vector3 kLogInPoint{120.0f, 36.0f, 0.0f};
constexpr float kSmallFontSize = 16.0f;
constexpr float kBonusWidth = 600.0f;
constexpr float kBonusHeight = 280.0f;
constexpr float kBoxStep = 106.0f;
constexpr float kBoxSize = 96.0f;
constexpr float kTickSize = 40.0f;
constexpr float kJoinsWidth = 360.0f;
constexpr float kJoinsHeight = 260.0f;
constexpr engine::Vector3 kTitlePoint{0.0f, 60.0f, 0.0f};  // above a popup's middle
constexpr engine::Vector3 kYesPoint{-70.0f, -40.0f, 0.0f};
constexpr engine::Vector3 kNoPoint{70.0f, -40.0f, 0.0f};

float BoxX(int index) {
  const int fromMiddle = index - (kBonusBoxCount - 1) / 2;  // whole boxes from the middle one
  return kBoxStep * static_cast<float>(fromMiddle);
}

float TableX(std::size_t index) {
  const float middle = static_cast<float>(kTableButtons.size() - 1) / 2.0f;
  return (static_cast<float>(index) - middle) * kTableStep;
}

// A table level as the player reads it: the enumeration's own names, spelled right.
std::string_view ShownName(core::LevelType level) {
  return level == core::LevelType::Amature ? "Amateur" : core::EnumName(level);
}

// A popup frame of the given size in the middle of the screen.
engine::GameObject& MakePopupFrame(engine::Engine& engine, const char* name, float width,
                                   float height, engine::GameObject& canvas) {
  return MakePicture(engine, name, "PopupFrame", &canvas, kScreenMiddle, width, height)
      .GetGameObject();
}

LevelController& BuildController(engine::Engine& engine, engine::GameObject& canvas) {
  auto& controller = engine.CreateObject("LevelController").AddComponent<LevelController>();
  controller.ButtonSOund = engine::MakeAudioClip("ButtonClick", 0.2f);
  MakeLabel(engine, "NameLabel", "Name", &canvas, kNameLabelPoint);
  engine::GameObject& field = engine.CreateObject("NameInputField", &canvas);
  field.GetTransform().SetLocalPosition(kNamePoint);
  auto& name = field.AddComponent<engine::InputField>();
  name.SetCharacterLimit(kNameCharacters);
  controller.NameInputField = name;
  engine::Text& alertText = MakeLabel(engine, "GameAlert", "", &canvas, kAlertPoint);
  auto& alert = alertText.GetGameObject().AddComponent<presentation::GameAlert>();
  alert.AlertText = alertText;
  controller.Alert = alert;
  return controller;
}

void BuildTableButtons(engine::Engine& engine, LevelController& controller,
                       engine::GameObject& canvas) {
  for (std::size_t i = 0; i < kTableButtons.size(); ++i) {
    const core::LevelData& data = kTableButtons[i];
    const std::string name = fmt::format("LevelButton{}", core::EnumName(data.Level_Type));
    engine::Image& frame =
        MakePicture(engine, name, "ButtonFrame", &canvas, {TableX(i), kTableRowY, 0.0f},
                    kTableButtonWidth, kTableButtonHeight);
    engine::GameObject& object = frame.GetGameObject();
    MakeLabel(engine, "Label", std::string(ShownName(data.Level_Type)), &object,
              {0.0f, 10.0f, 0.0f}, kTableFontSize);
    // Every button seats the player at the same limits, so those are the ones it shows.
    constexpr core::LevelData kPlayed = core::GameAmounts::kFirstTableLimits;
    MakeLabel(engine, "Limits",
              fmt::format("{} - {}", kPlayed.MinimumBetAmount, kPlayed.MaximumBetAmount), &object,
              {0.0f, kTableLimitsDrop, 0.0f}, kTableLimitsFontSize);
    engine::Button& button = object.AddComponent<engine::Button>();
    auto& level = object.AddComponent<lobby::LevelButton>();
    level.MyLevelData = data;
    level.NameInputField = controller.NameInputField;
    button.AddListener(Calling(level, &lobby::LevelButton::PlayButtonClicked));
  }
  MakeMenuButton(engine, "PrivateRoomButton", "Private room", &canvas, kPrivateRoomPoint)
      .AddListener(Calling(controller, &LevelController::LoadPrivateRoom));
  MakeMenuButton(engine, "BackButton", "Back", &canvas, kBackPoint)
      .AddListener(Calling(controller, &LevelController::BackToHome));
}

void BuildQuitPopup(engine::Engine& engine, LevelController& controller,
                    engine::GameObject& canvas) {
  engine::GameObject& object =
      MakePopupFrame(engine, "QuitPopup", kSmallPopupWidth, kSmallPopupHeight, canvas);
  MakeLabel(engine, "Question", "Do you want to quit the game?", &object, {0.0f, 30.0f, 0.0f});
  auto& popup = object.AddComponent<presentation::BasicPopup>();
  MakeMenuButton(engine, "YesButton", "Yes", &object, kYesPoint)
      .AddListener(Calling(controller, &LevelController::ExitGame));
  MakeMenuButton(engine, "NoButton", "No", &object, kNoPoint)
      .AddListener(Calling(popup, &presentation::BasicPopup::SetObjectStatusTo, false));
  controller.QuitPopup = popup;
}

void BuildProfilePanel(engine::Engine& engine, LevelController& controller,
                       engine::GameObject& canvas) {
  engine::GameObject& object = engine.CreateObject("PlayerProfile", &canvas);
  object.GetTransform().SetLocalPosition(kProfilePoint);
  auto& profile = object.AddComponent<lobby::PlayerProfile>();
  profile.playerImage = MakePicture(engine, "PlayerImage", "DefaultProfilePicture", &object,
                                    kProfilePicturePoint, kProfilePictureSize, kProfilePictureSize);
  profile.PlayerName =
      MakeLabel(engine, "PlayerName", "", &object, kProfileNamePoint, kSmallFontSize);
  profile.CoinBalence =
      MakeLabel(engine, "CoinBalence", "", &object, kProfileBalancePoint, kSmallFontSize);
  controller.Playerpro = profile;
}

lobby::BonusBox& BuildBonusBox(engine::Engine& engine, int index, engine::GameObject& popup) {
  const std::string name = fmt::format("BonusBox{}", index);
  engine::GameObject& object = MakePicture(engine, name, "ButtonFrame", &popup,
                                           {BoxX(index), 0.0f, 0.0f}, kBoxSize, kBoxSize)
                                   .GetGameObject();
  // Today's highlight lies under the texts: a frame a little larger than the box.
  auto& today =
      MakePicture(engine, "TodayBox", "PopupFrame", &object, {}, kBoxSize + 8.0f, kBoxSize + 8.0f);
  today.SetEnabled(false);  // only today's box is highlighted
  auto& box = object.AddComponent<lobby::BonusBox>();
  box.BonusText = MakeLabel(engine, "BonusText", "", &object, {0.0f, -20.0f, 0.0f});
  box.DayText = MakeLabel(engine, "DayText", "", &object, {0.0f, 24.0f, 0.0f}, kSmallFontSize);
  box.Img =
      MakePicture(engine, "Tick", "Tick", &object, {30.0f, 30.0f, 0.0f}, kTickSize, kTickSize);
  box.TodayBox = today;
  return box;
}

void BuildDailyBonus(engine::Engine& engine, LevelController& controller,
                     engine::GameObject& canvas) {
  // Built active: it hides itself when created, and the controller shows it when it starts.
  engine::GameObject& object =
      MakePopupFrame(engine, "DailyBonusPopup", kBonusWidth, kBonusHeight, canvas);
  MakeLabel(engine, "Title", "Daily bonus", &object, {0.0f, 100.0f, 0.0f});
  auto& popup = object.AddComponent<lobby::DailyBonusPopup>();
  for (int index = 0; index < kBonusBoxCount; ++index) {
    popup.BonusBoxes.emplace_back(BuildBonusBox(engine, index, object));
  }
  popup.Alert = controller.Alert;
  MakeMenuButton(engine, "AcceptButton", "Collect", &object, {0.0f, -100.0f, 0.0f})
      .AddListener(Calling(popup, &lobby::DailyBonusPopup::AcceptBonus));
  controller.DailyBonus = popup;
}

// Shares and invitations go out through the friends manager; the alert says how they went.
void WireSharing(engine::Engine& engine, lobby::FreeChipsPopup& popup) {
  const auto reporting = [alert = popup.FreeAlert](std::string success) {
    return [alert, success = std::move(success)](const std::string& error) {
      if (presentation::GameAlert* live = alert.Get(); live != nullptr) {
        live->ShowAlert(error.empty() ? success : error);
      }
    };
  };
  popup.ShareApplink = [&engine, reporting] {
    services::FaceBookManager::Of(engine).ShareApplink(reporting("Shared the game"));
  };
  popup.AppRequestForNonUsers = [&engine, reporting] {
    services::FaceBookManager::Of(engine).AppRequestForNonUsers(
        reporting("Shared the game's page for your friends outside it"));
  };
}

void BuildFreeChips(engine::Engine& engine, LevelController& controller,
                    engine::GameObject& canvas) {
  engine::GameObject& object =
      MakePopupFrame(engine, "FreeChipsPopup", kSmallPopupWidth, kSmallPopupHeight, canvas);
  MakeLabel(engine, "Title", "Share the game for free coins", &object, {0.0f, 30.0f, 0.0f});
  object.AddComponent<engine::Animation>().AddClip(
      GrowClip(presentation::AnimatedPopup::kClipName, 0.3));
  auto& popup = object.AddComponent<lobby::FreeChipsPopup>();
  popup.PopupClip = engine::MakeAudioClip("PopupSlide", 0.3f);
  popup.FreeAlert = controller.Alert;
  WireSharing(engine, popup);
  MakeMenuButton(engine, "ShareButton", "Share", &object, kYesPoint)
      .AddListener(Calling(popup, &lobby::FreeChipsPopup::FaceBookShare));
  MakeMenuButton(engine, "CloseButton", "Close", &object, kNoPoint)
      .AddListener(Calling(popup, &lobby::FreeChipsPopup::SetObjectStatusTo, false));
  MakeMenuButton(engine, "InviteFriendsButton", "Invite friends", &object, {0.0f, -20.0f, 0.0f})
      .AddListener(Calling(popup, &lobby::FreeChipsPopup::InviteNonAppUserFriends));
  MakeMenuButton(engine, "FreeCoinsButton", "Free coins", &canvas,
                 TopRightPoint("Free coins", kFreeCoinsRow))
      .AddListener(Calling(popup, &lobby::FreeChipsPopup::SetObjectStatusIs, true));
}

engine::Template NewJoinRow() {
  return {"NewJoinRaw", [](engine::GameObject& row) {
            auto& filled = row.AddComponent<lobby::NewJoinRaw>();
            filled.ProfileImage =
                MakePicture(row.GetEngine(), "ProfileImage", "DefaultProfilePicture", &row,
                            {-120.0f, 0.0f, 0.0f}, 32.0f, 32.0f);
            filled.PlayerNameText =
                MakeLabel(row.GetEngine(), "PlayerNameText", "", &row, {}, kSmallFontSize);
          }};
}

void BuildNewJoins(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& object =
      MakePopupFrame(engine, "NewJoinsPopup", kJoinsWidth, kJoinsHeight, canvas);
  MakeLabel(engine, "Title", "New players joined", &object, {0.0f, 100.0f, 0.0f});
  auto& popup = object.AddComponent<lobby::NewJoinsPopup>();
  popup.JoinRaw = NewJoinRow();
  engine::GameObject& content = engine.CreateObject("Content", &object);
  content.GetTransform().SetLocalPosition(kTitlePoint);
  popup.ContentRect = content;
  MakeMenuButton(engine, "CollectButton", "Collect", &object, {0.0f, -90.0f, 0.0f})
      .AddListener(Calling(popup, &lobby::NewJoinsPopup::GetMoneyForNewjoins));
  // Friends who joined since the last visit arrive from the social network after the popup
  // has hidden itself, so it is filled and shown then.
  services::FaceBookManager& friends = services::FaceBookManager::Of(engine);
  friends.GetNewJoins([shown = engine::Weak<lobby::NewJoinsPopup>(popup),
                       manager = engine::Weak<services::FaceBookManager>(friends)] {
    lobby::NewJoinsPopup* live = shown.Get();
    services::FaceBookManager* joins = manager.Get();
    if (live == nullptr || joins == nullptr || joins->NewFBJoins.empty()) {
      return;
    }
    for (const services::FriendRef& person : joins->NewFBJoins) {
      live->NewFBJoins.push_back({person->Name, person->Photo});
    }
    joins->NewFBJoins.clear();
    live->GetGameObject().SetActive(true);
    live->GetGameObject().SetAsLastSibling();
    live->LoadNewJoinees();
  });
}

}  // namespace

void BuildLobby(engine::Engine& engine) {
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  LevelController& controller = BuildController(engine, canvas);
  BuildTableButtons(engine, controller, canvas);
  BuildLevelBar(engine, canvas, kLevelPoint);
  BuildProfilePanel(engine, controller, canvas);
  BuildDailyBonus(engine, controller, canvas);
  BuildFreeChips(engine, controller, canvas);
  BuildNewJoins(engine, canvas);
  BuildQuitPopup(engine, controller, canvas);
  BuildSceneSound(engine, canvas, SceneMusic::LobbyLoop);
  BuildServiceScreens(engine, canvas);
  BuildFriendsPopup(engine, canvas, "FriendsButton", "Friends", kFriendsPoint);
  BuildSignIn(engine, canvas, kLogInPoint);
  // A sign-in in the lobby puts the first name into the lobby's name field.
  lobby::FbScript::Of(engine).nameInputField = controller.NameInputField;
}

void RegisterLobby(engine::Engine& engine) {
  engine.RegisterScene(core::SceneNames::kLevelScene, BuildLobby);
}

}  // namespace scenes
