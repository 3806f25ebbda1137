// The chat of a shared table: the panel with its input field and the conversation (the 8
// newest lines, oldest first), the mini chat labels on the table that show the newest lines
// while the panel is closed, and the notice that a line came in while it was closed. A line
// typed by a seated player is cleaned, formatted with the player's name, shown here and
// handed to the table's sender (`LineSent`); a received line is cleaned and shown as it
// came, unless its sender is muted on this phone. One per table scene.
#pragma once

#include "engine/Component.h"
#include "engine/ListenerList.h"
#include "engine/Weak.h"

#include <string>
#include <vector>

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace presentation {
class GameAlert;
}  // namespace presentation

namespace social {

class ChatController : public engine::Component {
 public:
  static constexpr std::size_t kKeptLines = 8;
  // Characters of a line's text the mini chat shows, so that a line fits across the table.
  static constexpr std::size_t kMiniChatCharacters = 48;

  std::string ChatWord;  // the line being typed
  engine::Weak<engine::Text> ChatText;
  std::vector<std::string> CharWords;  // oldest first
  engine::Weak<presentation::GameAlert> ChatAlert;
  engine::Weak<engine::InputField> InputText;
  std::vector<engine::Weak<engine::Text>> ChatNotifTexts;  // the first shows the newest line
  engine::Weak<engine::GameObject> ChatPanel;      // the panel with the field and conversation
  engine::Weak<engine::GameObject> NewLineNotice;  // shown while unread lines wait
  // A line of the local player, formatted, to be sent to the others.
  engine::ListenerList<const std::string&> LineSent;

  void Start() override;  // the panel closed, the mini chat on and empty
  void InputMessage(const std::string& message);
  void SendChatMessage();
  void SetChat(const std::string& content);
  // A line from another player, as the table received it.
  void ReceiveChat(const std::string& content);
  void ClearChat();
  std::string ProcessChatText(int TextIndex) const;
  void SetMiniChatStatusTo(bool status);
  void ClearMiniChat();
  void SetPanelStatus(bool status);
  bool PanelOpen() const;

 private:
  void AddLine(const std::string& content);  // steps of SetChat before the typed line is cleared
  void RefreshMiniChat();
  void ShowAlert(const char* text);
};

}  // namespace social
