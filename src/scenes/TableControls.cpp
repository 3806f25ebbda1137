#include "scenes/TableControls.h"

#include "core/GameEnums.h"
#include "engine/AudioClip.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MissingPiece.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "presentation/AudioController.h"
#include "presentation/BasicPopup.h"
#include "scenes/SceneWiring.h"
#include "table/BlackJackButton.h"
#include "table/Popup.h"

#include <array>
#include <string>

namespace scenes {
namespace {

using table::UIController;
using Operation = void (UIController::*)();

// Canvas units (pixels of the 800 x 480 reference screen from its bottom centre). The action
// buttons stand in one row along the bottom edge, below the player's hand (its cards reach
// down to about y 95) and right of the chip column; each has a slot of its own, the betting
// buttons on the left and the playing buttons on the right.
constexpr float kActionButtonWidth = 96.0f;
constexpr float kActionButtonHeight = 40.0f;
constexpr float kActionRowY = 26.0f;
constexpr float kActionSlotStep = 102.0f;
// The popups stand in the middle of the screen on a frame, the question above its answers.
constexpr engine::Vector3 kPopupCentre{0.0f, 240.0f, 0.0f};
constexpr float kPopupWidth = 640.0f;
constexpr float kPopupHeight = 180.0f;
constexpr float kQuestionRise = 30.0f;
constexpr float kQuestionFontSize = 16.0f;
constexpr float kAnswerDrop = -45.0f;
constexpr float kAnswerSpread = 90.0f;  // each answer's distance from the middle
constexpr const char* kLobbyLabel = "Lobby";
constexpr int kLobbyButtonRow = 2;  // in the top-right column, under settings and free coins

struct ActionButton {
  const char* name;
  const char* label;
  engine::Weak<table::BlackJackButton> UIController::*field;
  Operation press;
  int slot;           // from the left, 0 to 6
  const char* key;    // the keyboard key that presses it
  const char* shown;  // how the key is shown over the button
};

constexpr std::array<ActionButton, 7> kActionButtons{{
    {"DealButton", "Deal", &UIController::DealButton, &UIController::Deal, 2, "Space", "Space"},
    {"Button2X", "2X", &UIController::Button2X, &UIController::Double, 4, "D", "D"},
    {"HitButton", "Hit", &UIController::HitButton, &UIController::Hit, 5, "H", "H"},
    {"SplitButton", "Split", &UIController::SplitButton, &UIController::Split, 3, "P", "P"},
    {"StandButton", "Stand", &UIController::StandButton, &UIController::Stand, 6, "S", "S"},
    {"ClearButton", "Clear", &UIController::ClearButton, &UIController::OnClearPress, 0,
     "Backspace", "Backspace"},
    {"RebetButton", "Rebet", &UIController::RebetButton, &UIController::Rebet, 1, "Space", "Space"},
}};
// The key hints stand just over the action buttons, under the player's cards.
constexpr engine::Vector3 kKeyHintAbove{0.0f, 29.0f, 0.0f};
constexpr engine::Vector3 kKeyHintBelow{0.0f, -30.0f, 0.0f};  // under an answer of a popup

float SlotX(int slot) {
  const float middle = static_cast<float>(kActionButtons.size() - 1) / 2.0f;
  return (static_cast<float>(slot) - middle) * kActionSlotStep;
}

constexpr float kButtonSoundLength = 0.15f;  // seconds

// Every press of a table control clicks through the scene's audio controller, if any.
void PlayButtonSound() {
  if (presentation::AudioController* audio =
          engine::Present(presentation::AudioController::Reference(), "AudioController")) {
    audio->CreateSound(engine::MakeAudioClip("ButtonClick", kButtonSoundLength), 1.0f, false);
  }
}

// A press reaches the controller only while it exists.
engine::Button::Listener Calling(UIController& controller, Operation operation) {
  return [target = engine::Weak<UIController>(controller), operation] {
    if (UIController* live = target.Get(); live != nullptr) {
      (live->*operation)();
    }
  };
}

engine::GameObject& MakeLabelled(engine::Engine& engine, const char* name, std::string text,
                                 engine::GameObject* parent) {
  engine::GameObject& object = engine.CreateObject(name, parent);
  object.AddComponent<engine::Text>().SetText(std::move(text));
  return object;
}

// A framed button of a fixed size at `where` in its parent.
engine::Button& MakeButton(engine::Engine& engine, const char* name, const char* label,
                           engine::GameObject* parent, engine::Vector3 where) {
  engine::GameObject& object = MakeLabelled(engine, name, label, parent);
  object.GetTransform().SetLocalPosition(where);
  object.AddComponent<engine::Image>().SetSprite(
      engine::MakeSprite("ButtonFrame", kActionButtonWidth, kActionButtonHeight));
  auto& button = object.AddComponent<engine::Button>();
  button.AddListener(PlayButtonSound);
  return button;
}

// A question with Yes and No buttons; the answers are bound by the caller.
struct Question {
  engine::GameObject& popup;
  engine::Button& yes;
  engine::Button& no;
};

Question MakeQuestion(engine::Engine& engine, const char* name, std::string text,
                      engine::GameObject* parent) {
  engine::GameObject& popup = engine.CreateObject(name, parent);
  popup.GetTransform().SetLocalPosition(kPopupCentre);
  popup.AddComponent<engine::Image>().SetSprite(
      engine::MakeSprite("PopupFrame", kPopupWidth, kPopupHeight));
  engine::GameObject& question = MakeLabelled(engine, "Question", std::move(text), &popup);
  question.GetTransform().SetLocalPosition({0.0f, kQuestionRise, 0.0f});
  question.GetComponent<engine::Text>()->SetFontSize(kQuestionFontSize);
  engine::Button& yes =
      MakeButton(engine, "YesButton", "Yes", &popup, {-kAnswerSpread, kAnswerDrop, 0.0f});
  engine::Button& no =
      MakeButton(engine, "NoButton", "No", &popup, {kAnswerSpread, kAnswerDrop, 0.0f});
  return {popup, yes, no};
}

void BuildActionButtons(engine::Engine& engine, UIController& controller,
                        engine::GameObject* canvas) {
  for (const ActionButton& entry : kActionButtons) {
    engine::Button& button =
        MakeButton(engine, entry.name, entry.label, canvas, {SlotX(entry.slot), kActionRowY, 0.0f});
    button.AddListener(Calling(controller, entry.press));
    ShowShortcut(engine, button, entry.key, entry.shown, kKeyHintAbove);
    controller.*entry.field = button.GetGameObject().AddComponent<table::BlackJackButton>();
  }
}

void BuildInsurancePopup(engine::Engine& engine, UIController& controller,
                         engine::GameObject* canvas) {
  Question question =
      MakeQuestion(engine, "InsurencePopup", "The dealer shows an ace. Insurance?", canvas);
  auto& popup = question.popup.AddComponent<table::Popup>();
  const engine::Weak<table::Popup> handle = popup;
  const auto hideAfter = [handle](core::PopupButtonType answer) {
    return [handle, answer] {
      if (table::Popup* live = handle.Get(); live != nullptr) {
        live->OnButtonClicked(answer);
      }
    };
  };
  ShowShortcut(engine, question.yes, "I", "I", kKeyHintBelow);
  ShowShortcut(engine, question.no, "N", "N", kKeyHintBelow);
  question.yes.AddListener(Calling(controller, &UIController::PlayerAcceptInsurence));
  question.yes.AddListener(hideAfter(core::PopupButtonType::Yes));
  question.no.AddListener(Calling(controller, &UIController::PlayerRejecttInsurence));
  question.no.AddListener(hideAfter(core::PopupButtonType::No));
  controller.InsurencePopup = popup;
}

// Yes runs `onYes`; No closes the popup.
presentation::BasicPopup& BuildBasicPopup(engine::Engine& engine, UIController& controller,
                                          const char* name, std::string text, Operation onYes,
                                          engine::GameObject* canvas) {
  Question question = MakeQuestion(engine, name, std::move(text), canvas);
  auto& popup = question.popup.AddComponent<presentation::BasicPopup>();
  question.yes.AddListener(Calling(controller, onYes));
  question.no.AddListener([handle = engine::Weak<presentation::BasicPopup>(popup)] {
    if (presentation::BasicPopup* live = handle.Get(); live != nullptr) {
      live->SetObjectStatusTo(false);
    }
  });
  return popup;
}

engine::GameObject& BuildBlockingImage(engine::Engine& engine, engine::GameObject* canvas) {
  engine::GameObject& image = engine.CreateObject("blockCoinImg", canvas);
  image.AddComponent<engine::Image>();
  image.SetActive(false);  // shown from Deal or Rebet until the table resets
  return image;
}

}  // namespace

UIController& BuildTableControls(engine::Engine& engine, engine::GameObject* canvas) {
  auto& controller = engine.CreateObject("UIController").AddComponent<UIController>();
  BuildActionButtons(engine, controller, canvas);
  BuildInsurancePopup(engine, controller, canvas);
  controller.QuitPopup =
      BuildBasicPopup(engine, controller, "QuitPopup", "Do you want to quit the game?",
                      &UIController::QuitGame, canvas);
  // A balance below the table's minimum cannot bet here: Yes goes back to the table levels
  // to choose a smaller table.
  controller.LowAmountPopup =
      BuildBasicPopup(engine, controller, "LowAmountPopup",
                      "Your balance is below this table's minimum bet. Choose another table?",
                      &UIController::BackToLevel, canvas);
  controller.blockCoinImg = BuildBlockingImage(engine, canvas);
  // The warning line is filled in with the stake when the question opens.
  QuestionPopup leave = MakeQuestionPopup(
      engine, "LeavePopup", "Leave the table in the middle of the round?", "", canvas);
  leave.yes.AddListener(Calling(controller, &UIController::BackToLevel));
  controller.LeavePopup = leave.popup;
  controller.LeaveWarning = leave.detail;
  MakeMenuButton(engine, "LobbyButton", kLobbyLabel, canvas,
                 TopRightPoint(kLobbyLabel, kLobbyButtonRow))
      .AddListener(Calling(controller, &UIController::LeaveTable));
  return controller;
}

}  // namespace scenes
