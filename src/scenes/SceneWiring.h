// Small pieces the menu scenes' builders share: a button whose press calls an operation of
// a component, dropped if that component is gone, and labelled, framed screen elements
// placed in canvas units (pixels of the 800 x 480 reference screen from its bottom centre).
#pragma once

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Weak.h"

#include <string>
#include <string_view>

namespace presentation {
class BasicPopup;
}  // namespace presentation

namespace scenes {

inline constexpr float kMenuFontSize = 22.0f;  // canvas units
// The middle of the reference screen, where popups stand.
inline constexpr engine::Vector3 kScreenMiddle{0.0f, 240.0f, 0.0f};
// The size of the small popups (a question, a notice), in canvas units.
inline constexpr float kSmallPopupWidth = 420.0f;
inline constexpr float kSmallPopupHeight = 170.0f;

template <class T>
engine::Button::Listener Calling(T& target, void (T::*operation)()) {
  return [target = engine::Weak<T>(target), operation] {
    if (T* live = target.Get(); live != nullptr) {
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

// The width, in canvas units, of a menu button's frame around this label.
float MenuButtonWidth(std::string_view label);

// Where a menu button with this label stands at height `y` with its frame's right edge just
// inside the screen's right edge.
engine::Vector3 RightEdgePoint(std::string_view label, float y);
// The top-right column of scene buttons, row 0 at the top, under the alert line that runs
// along the top edge.
engine::Vector3 TopRightPoint(std::string_view label, int row);

// A button object at `where` under `parent`: a ButtonFrame wide enough for its label, with
// a text child showing `label`.
engine::Button& MakeMenuButton(engine::Engine& engine, std::string name, std::string label,
                               engine::GameObject* parent, engine::Vector3 where = {});

// A line of text at `where` under `parent`.
engine::Text& MakeLabel(engine::Engine& engine, std::string name, std::string text,
                        engine::GameObject* parent, engine::Vector3 where,
                        float fontSize = kMenuFontSize);

// A picture of `sprite` at `where` under `parent`, `width` x `height` canvas units.
engine::Image& MakePicture(engine::Engine& engine, std::string name, std::string sprite,
                           engine::GameObject* parent, engine::Vector3 where, float width,
                           float height);

// Makes `keyName` (a key's name as the window reports it) press the button, and shows
// `shownAs` in small letters at `where` in the button's own units, so the player sees which
// key does what.
void ShowShortcut(engine::Engine& engine, engine::Button& button, std::string keyName,
                  std::string shownAs, engine::Vector3 where);

// A yes/no question in the middle of the screen with a line that says what Yes means, hidden
// until it is asked: No closes it; what Yes does is the caller's to wire (Yes closes it too).
struct QuestionPopup {
  presentation::BasicPopup& popup;
  engine::Button& yes;
  engine::Text& detail;
};
QuestionPopup MakeQuestionPopup(engine::Engine& engine, std::string name, std::string question,
                                std::string detail, engine::GameObject* parent);

}  // namespace scenes
