/*
 * Sorts SDL events into pointer, key, text, wheel and pause work and passes them to engine objects
 * or the engine's input. A pointer press spans two events: the button going down records what was
 * hit, and the release compares that record with what is hit then, acts and clears it. Direct
 * presses by control or by key name skip this pairing and act at once. The last pointer position
 * is kept in output pixels, because the wheel finds its target from it.
 */
#include "render/InputRouter.h"

#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/ScrollContent.h"
#include "engine/Toggle.h"

#include <algorithm>
#include <cctype>

namespace render {
namespace {

constexpr float kScrollPerWheelStep = 0.1f;  // share of a scroll content's whole range

}  // namespace

bool InputRouter::Handle(const SDL_Event& event, const ScreenLayout& layout) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        PointerDown(window_.WindowToOutput(event.button.x, event.button.y), layout);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        PointerUp(window_.WindowToOutput(event.button.x, event.button.y), layout);
      }
      break;
    case SDL_MOUSEMOTION:
      lastPointer_ = window_.WindowToOutput(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEWHEEL:
      Wheel(event.wheel.preciseY, layout);
      break;
    case SDL_KEYDOWN:
      Key(event.key.keysym.sym);
      break;
    case SDL_TEXTINPUT:
      Type(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_.UpdateSize(engine_.GetScreen());
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        SetPaused(true);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        SetPaused(false);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    default:
      break;
  }
  return true;
}

engine::Vector3 InputRouter::WorldPoint(SDL_FPoint output) const {
  // The letterbox takes off the bars and flips y to count from the bottom; the engine's screen
  // then maps that point into the world.
  const SDL_FPoint screen = window_.Box().ToScreen(output);
  return engine_.GetScreen().ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

void InputRouter::PointerDown(SDL_FPoint output, const ScreenLayout& layout) {
  lastPointer_ = output;
  engine::GameObject* control = layout.InteractiveAt(output);
  pressed_ = control;
  // Tells a press on the bare table from no press at all, since pressed_ is empty in both cases.
  pressedWorld_ = control == nullptr;
}

void InputRouter::PointerUp(SDL_FPoint output, const ScreenLayout& layout) {
  lastPointer_ = output;
  engine::GameObject* control = layout.InteractiveAt(output);
  // Runs on a release even when nothing gets activated, so letting go over the table ends editing;
  // a field under the pointer keeps its focus.
  BlurFieldsExcept(control);
  // Without the null test, a press and release on the table would compare empty with empty and
  // activate a null control.
  if (control != nullptr && control == pressed_.Get()) {
    Activate(*control);
  } else if (control == nullptr && pressedWorld_) {
    engine_.GetInput().TapAt(WorldPoint(output));
  }
  // With both cleared, a second release without a new press activates and taps nothing.
  pressed_ = nullptr;
  pressedWorld_ = false;
}

bool InputRouter::PressControl(engine::GameObject& control) {
  if (!ScreenLayout::TakesPresses(control)) {
    return false;
  }
  BlurFieldsExcept(&control);
  Activate(control);
  return true;
}

void InputRouter::Activate(engine::GameObject& control) {
  if (auto* button = control.GetComponent<engine::Button>(); button != nullptr) {
    button->Press();
  } else if (auto* toggle = control.GetComponent<engine::Toggle>(); toggle != nullptr) {
    toggle->Press();
  } else if (auto* field = control.GetComponent<engine::InputField>(); field != nullptr) {
    field->Focus();
  }
}

void InputRouter::BlurFieldsExcept(const engine::GameObject* keep) {
  for (engine::InputField* field : engine_.FindObjectsOfType<engine::InputField>()) {
    if (field->IsFocused() && &field->GetGameObject() != keep) {
      field->Blur();
    }
  }
}

void InputRouter::Key(SDL_Keycode key) {
  // Handled before the fields, so the back key works while text is being edited.
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
    engine_.GetInput().PressBack();
    return;
  }
  bool editing = false;
  for (engine::InputField* field : engine_.FindObjectsOfType<engine::InputField>()) {
    if (!field->IsFocused()) {
      continue;
    }
    // Enter blurs the field below but still counts as editing, so the same key press cannot also
    // fire a shortcut.
    editing = true;
    if (key == SDLK_BACKSPACE) {
      field->Backspace();
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
      field->Blur();
    }
  }
  if (!editing) {
    PressShortcut(SDL_GetKeyName(key));
  }
}

bool InputRouter::PressShortcut(std::string_view keyName) {
  const auto sameKey = [keyName](const std::string& shortcut) {
    // An empty shortcut must not match a key SDL has no name for, and equal sizes keep std::equal
    // from reading past the end of keyName.
    return !shortcut.empty() && shortcut.size() == keyName.size() &&
           std::equal(shortcut.begin(), shortcut.end(), keyName.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  };
  // Several buttons may share a key (Space deals or bets again): the one that can take a
  // press now is pressed.
  for (engine::Button* button : engine_.FindObjectsOfType<engine::Button>()) {
    if (sameKey(button->Shortcut()) && ScreenLayout::TakesPresses(button->GetGameObject())) {
      button->Press();
      return true;
    }
  }
  return false;
}

void InputRouter::Type(const char* utf8) {
  for (engine::InputField* field : engine_.FindObjectsOfType<engine::InputField>()) {
    if (field->IsFocused()) {
      field->TypeText(utf8);
    }
  }
}

void InputRouter::Wheel(float steps, const ScreenLayout& layout) {
  if (engine::GameObject* content = layout.ScrollableAt(lastPointer_); content != nullptr) {
    if (auto* scroll = content->GetComponent<engine::ScrollContent>(); scroll != nullptr) {
      // Two steps up give -0.2, a fifth of the range; fractional steps scroll proportionally less.
      scroll->ScrollBy(-steps * kScrollPerWheelStep);  // wheel up scrolls towards the top
    }
  }
}

void InputRouter::SetPaused(bool paused) {
  // Losing focus and entering the background can both ask for the same pause; the engine hears
  // only the change.
  if (paused != paused_) {
    paused_ = paused;
    engine_.SetApplicationPaused(paused);
  }
}

}  // namespace render
