// Turns the window's events into the engine's input: a click or touch presses the topmost
// control under it that can take a press (found by the frame's screen layout) and, when
// none is there, taps the table's topmost tap area; typing goes to the focused input
// field, and other keys press the buttons they are the shortcut of; Escape (or a phone's back
// button) is the back key; losing and regaining the window's focus pauses and resumes the app. A
// press happens on release over the same control it started on, as players expect. Owned by the
// program's main loop.
#pragma once

#include "engine/Engine.h"
#include "engine/Weak.h"
#include "render/ScreenLayout.h"
#include "render/Window.h"

#include <SDL.h>

#include <string_view>

namespace render {

class InputRouter {
 public:
  InputRouter(engine::Engine& engine, Window& window) : engine_(engine), window_(window) {}

  // Delivers one event; returns false once the player has closed the window.
  bool Handle(const SDL_Event& event, const ScreenLayout& layout);
  // Presses a named control directly, whatever lies over it, as an automation tool would;
  // refused (false) when it cannot take a press now.
  bool PressControl(engine::GameObject& control);
  // Presses the button whose shortcut is this key and that can take a press now; false
  // when there is none. Keys reach shortcuts only while no input field is being edited.
  bool PressShortcut(std::string_view keyName);

 private:
  void PointerDown(SDL_FPoint output, const ScreenLayout& layout);
  void PointerUp(SDL_FPoint output, const ScreenLayout& layout);
  void Activate(engine::GameObject& control);
  void Key(SDL_Keycode key);
  void Type(const char* utf8);
  void Wheel(float steps, const ScreenLayout& layout);
  void SetPaused(bool paused);
  void BlurFieldsExcept(const engine::GameObject* keep);
  engine::Vector3 WorldPoint(SDL_FPoint output) const;

  engine::Engine& engine_;
  Window& window_;
  engine::Weak<engine::GameObject> pressed_;  // the control a press began on
  bool pressedWorld_ = false;                 // the press began on the table itself
  bool paused_ = false;
  SDL_FPoint lastPointer_{};
};

}  // namespace render
