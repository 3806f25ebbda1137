#include "scenes/TableControls.h"

#include "core/GameEnums.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "presentation/BasicPopup.h"
#include "table/BlackJackButton.h"
#include "table/Popup.h"

#include <array>
#include <string>

namespace scenes {
namespace {

using table::UIController;
using Operation = void (UIController::*)();

struct ActionButton {
  const char* name;
  const char* label;
  engine::Weak<table::BlackJackButton> UIController::*field;
  Operation press;
};

constexpr std::array<ActionButton, 7> kActionButtons{{
    {"DealButton", "Deal", &UIController::DealButton, &UIController::Deal},
    {"Button2X", "2X", &UIController::Button2X, &UIController::Double},
    {"HitButton", "Hit", &UIController::HitButton, &UIController::Hit},
    {"SplitButton", "Split", &UIController::SplitButton, &UIController::Split},
    {"StandButton", "Stand", &UIController::StandButton, &UIController::Stand},
    {"ClearButton", "Clear", &UIController::ClearButton, &UIController::OnClearPress},
    {"RebetButton", "Rebet", &UIController::RebetButton, &UIController::Rebet},
}};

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

engine::Button& MakeButton(engine::Engine& engine, const char* name, const char* label,
                           engine::GameObject* parent) {
  return MakeLabelled(engine, name, label, parent).AddComponent<engine::Button>();
}

// A question with Yes and No buttons; the answers are bound by the caller.
struct Question {
  engine::GameObject& popup;
  engine::Button& yes;
  engine::Button& no;
};

Question MakeQuestion(engine::Engine& engine, const char* name, std::string text,
                      engine::GameObject* parent) {
  engine::GameObject& popup = MakeLabelled(engine, name, std::move(text), parent);
  engine::Button& yes = MakeButton(engine, "YesButton", "Yes", &popup);
  engine::Button& no = MakeButton(engine, "NoButton", "No", &popup);
  return {popup, yes, no};
}

void BuildActionButtons(engine::Engine& engine, UIController& controller,
                        engine::GameObject* canvas) {
  for (const ActionButton& entry : kActionButtons) {
    engine::Button& button = MakeButton(engine, entry.name, entry.label, canvas);
    button.AddListener(Calling(controller, entry.press));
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
  return controller;
}

}  // namespace scenes
