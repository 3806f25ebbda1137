#include "scenes/LobbyScene.h"

#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "lobby/BonusBox.h"
#include "lobby/DailyBonusPopup.h"
#include "lobby/FreeChipsPopup.h"
#include "lobby/GameLevelUI.h"
#include "lobby/LevelButton.h"
#include "lobby/LevelController.h"
#include "lobby/LevelUpAlert.h"
#include "lobby/NewJoinRaw.h"
#include "lobby/NewJoinsPopup.h"
#include "presentation/BasicPopup.h"
#include "presentation/GameAlert.h"
#include "scenes/SceneSound.h"
#include "scenes/ServiceScreens.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace scenes {
namespace {

using lobby::LevelController;

constexpr int kBonusBoxCount = 5;
constexpr std::size_t kNameCharacters = 16;

// The table buttons; each starts the same table (see LevelButton), the names are looks.
constexpr std::array<core::LevelData, 5> kTableButtons{{
    {100, 10000, core::LevelType::Novice},
    {1000, 100000, core::LevelType::Amature},
    {5000, 500000, core::LevelType::Junior},
    {10000, 1000000, core::LevelType::Senior},
    {100000, 10000000, core::LevelType::VIP},
}};

// A press reaches its target only while the target exists.
template <class T>
engine::Button::Listener Calling(T& target, void (T::*operation)()) {
  return [handle = engine::Weak<T>(target), operation] {
    if (T* live = handle.Get(); live != nullptr) {
      (live->*operation)();
    }
  };
}

template <class T>
engine::Button::Listener Calling(T& target, void (T::*operation)(bool), bool argument) {
  return [handle = engine::Weak<T>(target), operation, argument] {
    if (T* live = handle.Get(); live != nullptr) {
      (live->*operation)(argument);
    }
  };
}

engine::Text& MakeText(engine::Engine& engine, const char* name, std::string text,
                       engine::GameObject* parent) {
  auto& label = engine.CreateObject(name, parent).AddComponent<engine::Text>();
  label.SetText(std::move(text));
  return label;
}

engine::Button& MakeButton(engine::Engine& engine, const char* name, std::string label,
                           engine::GameObject* parent) {
  engine::Text& text = MakeText(engine, name, std::move(label), parent);
  return text.GetGameObject().AddComponent<engine::Button>();
}

// A clip that grows the popup from nothing to its full size.
engine::AnimationClip GrowClip(std::string_view name, double seconds) {
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = seconds;
  clip.tracks.push_back({engine::AnimatedProperty::LocalScale,
                         {{0.0, {0.0f, 0.0f, 1.0f}}, {seconds, {1.0f, 1.0f, 1.0f}}}});
  return clip;
}

LevelController& BuildController(engine::Engine& engine, engine::GameObject& canvas) {
  auto& controller = engine.CreateObject("LevelController").AddComponent<LevelController>();
  controller.ButtonSOund = engine::MakeAudioClip("ButtonClick", 0.2f);
  auto& name = engine.CreateObject("NameInputField", &canvas).AddComponent<engine::InputField>();
  name.SetCharacterLimit(kNameCharacters);
  controller.NameInputField = name;
  engine::Text& alertText = MakeText(engine, "GameAlert", "", &canvas);
  auto& alert = alertText.GetGameObject().AddComponent<presentation::GameAlert>();
  alert.AlertText = alertText;
  controller.Alert = alert;
  return controller;
}

void BuildTableButtons(engine::Engine& engine, LevelController& controller,
                       engine::GameObject& canvas) {
  for (const core::LevelData& data : kTableButtons) {
    const std::string name = fmt::format("LevelButton{}", core::EnumName(data.Level_Type));
    engine::Button& button =
        MakeButton(engine, name.c_str(), std::string(core::EnumName(data.Level_Type)), &canvas);
    button.GetGameObject().AddComponent<engine::Image>();
    auto& level = button.GetGameObject().AddComponent<lobby::LevelButton>();
    level.MyLevelData = data;
    level.NameInputField = controller.NameInputField;
    button.AddListener(Calling(level, &lobby::LevelButton::PlayButtonClicked));
  }
  MakeButton(engine, "PrivateRoomButton", "Private room", &canvas)
      .AddListener(Calling(controller, &LevelController::LoadPrivateRoom));
  MakeButton(engine, "BackButton", "Back", &canvas)
      .AddListener(Calling(controller, &LevelController::BackToHome));
}

void BuildQuitPopup(engine::Engine& engine, LevelController& controller,
                    engine::GameObject& canvas) {
  engine::Text& question = MakeText(engine, "QuitPopup", "Do you want to quit the game?", &canvas);
  auto& popup = question.GetGameObject().AddComponent<presentation::BasicPopup>();
  MakeButton(engine, "YesButton", "Yes", &question.GetGameObject())
      .AddListener(Calling(controller, &LevelController::ExitGame));
  MakeButton(engine, "NoButton", "No", &question.GetGameObject())
      .AddListener(Calling(popup, &presentation::BasicPopup::SetObjectStatusTo, false));
  controller.QuitPopup = popup;
}

void BuildLevelBar(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& object = engine.CreateObject("PlayerLevel", &canvas);
  auto& level = object.AddComponent<lobby::GameLevelUI>();
  engine::GameObject& bar = engine.CreateObject("LoadBar", &object);
  bar.GetTransform().SetLocalScale({3.0f, 0.3f, 1.0f});
  level.LoadBar = bar.AddComponent<engine::Image>();
  level.LevelText = MakeText(engine, "LevelText", "1", &object);
  engine::GameObject& popup = engine.CreateObject("LevelUpAlert", &canvas);
  popup.AddComponent<engine::Animation>().AddClip(GrowClip(lobby::LevelUpAlert::kClipName, 0.5));
  auto& alert = popup.AddComponent<lobby::LevelUpAlert>();
  alert.LevelUpSOund = engine::MakeAudioClip("LevelUp", 1.0f);
  level.LevelUp = alert;
}

lobby::BonusBox& BuildBonusBox(engine::Engine& engine, int index, engine::GameObject& popup) {
  const std::string name = fmt::format("BonusBox{}", index);
  engine::GameObject& object = engine.CreateObject(name, &popup);
  object.AddComponent<engine::Image>();
  auto& box = object.AddComponent<lobby::BonusBox>();
  box.BonusText = MakeText(engine, "BonusText", "", &object);
  box.DayText = MakeText(engine, "DayText", "", &object);
  box.Img = engine.CreateObject("Tick", &object).AddComponent<engine::Image>();
  auto& today = engine.CreateObject("TodayBox", &object).AddComponent<engine::Image>();
  today.SetEnabled(false);  // only today's box is highlighted
  box.TodayBox = today;
  return box;
}

void BuildDailyBonus(engine::Engine& engine, LevelController& controller,
                     engine::GameObject& canvas) {
  // Built active: it hides itself when created, and the controller shows it when it starts.
  engine::GameObject& object = engine.CreateObject("DailyBonusPopup", &canvas);
  auto& popup = object.AddComponent<lobby::DailyBonusPopup>();
  for (int index = 0; index < kBonusBoxCount; ++index) {
    popup.BonusBoxes.emplace_back(BuildBonusBox(engine, index, object));
  }
  popup.Alert = controller.Alert;
  MakeButton(engine, "AcceptButton", "Collect", &object)
      .AddListener(Calling(popup, &lobby::DailyBonusPopup::AcceptBonus));
  controller.DailyBonus = popup;
}

void BuildFreeChips(engine::Engine& engine, LevelController& controller,
                    engine::GameObject& canvas) {
  engine::GameObject& object = engine.CreateObject("FreeChipsPopup", &canvas);
  object.AddComponent<engine::Animation>().AddClip(
      GrowClip(presentation::AnimatedPopup::kClipName, 0.3));
  auto& popup = object.AddComponent<lobby::FreeChipsPopup>();
  popup.PopupClip = engine::MakeAudioClip("PopupSlide", 0.3f);
  popup.FreeAlert = controller.Alert;
  MakeButton(engine, "ShareButton", "Share", &object)
      .AddListener(Calling(popup, &lobby::FreeChipsPopup::FaceBookShare));
  MakeButton(engine, "CloseButton", "Close", &object)
      .AddListener(Calling(popup, &lobby::FreeChipsPopup::SetObjectStatusTo, false));
  MakeButton(engine, "FreeCoinsButton", "Free coins", &canvas)
      .AddListener(Calling(popup, &lobby::FreeChipsPopup::SetObjectStatusIs, true));
}

engine::Template NewJoinRow() {
  return {"NewJoinRaw", [](engine::GameObject& row) {
            auto& filled = row.AddComponent<lobby::NewJoinRaw>();
            filled.ProfileImage =
                row.GetEngine().CreateObject("ProfileImage", &row).AddComponent<engine::Image>();
            filled.PlayerNameText = MakeText(row.GetEngine(), "PlayerNameText", "", &row);
          }};
}

void BuildNewJoins(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& object = engine.CreateObject("NewJoinsPopup", &canvas);
  auto& popup = object.AddComponent<lobby::NewJoinsPopup>();
  popup.JoinRaw = NewJoinRow();
  popup.ContentRect = engine.CreateObject("Content", &object);
  MakeButton(engine, "CollectButton", "Collect", &object)
      .AddListener(Calling(popup, &lobby::NewJoinsPopup::GetMoneyForNewjoins));
}

}  // namespace

void BuildLobby(engine::Engine& engine) {
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  LevelController& controller = BuildController(engine, canvas);
  BuildTableButtons(engine, controller, canvas);
  BuildLevelBar(engine, canvas);
  BuildDailyBonus(engine, controller, canvas);
  BuildFreeChips(engine, controller, canvas);
  BuildNewJoins(engine, canvas);
  BuildQuitPopup(engine, controller, canvas);
  BuildSceneSound(engine, canvas, SceneMusic::LobbyLoop);
  BuildServiceScreens(engine, canvas);
}

void RegisterLobby(engine::Engine& engine) { engine.RegisterScene(kLobby, BuildLobby); }

}  // namespace scenes
