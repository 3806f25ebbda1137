// Types a line into the chat panel's field of the engine's table and presses Send, as a
// player does: the panel opens, the field takes the text, and the panel closes again.
#pragma once

#include "engine/Engine.h"
#include "engine/InputField.h"
#include "social/ChatController.h"

#include <string>

namespace social::testing {

inline void TypeAndSend(engine::Engine& engine, const std::string& text) {
  ChatController& chat = *engine.FindObjectOfType<ChatController>(true);
  chat.SetPanelStatus(true);
  engine::InputField& field = *chat.InputText.Get();
  field.Focus();
  field.TypeText(text);
  chat.SendChatMessage();
  chat.SetPanelStatus(false);
}

}  // namespace social::testing
