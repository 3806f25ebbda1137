/*
 * Keeps the table's recent chat lines and shows them in a full panel and in a few mini-chat
 * labels. A line of the player's own passes from the input field through SendChatMessage to
 * SetChat, and LineSent then tells the listeners; a line from elsewhere enters through
 * ReceiveChat. Both end in AddLine, which stores the line and redraws both views. Scene references
 * may be missing, and each use checks for that.
 */
#include "social/ChatController.h"

#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "presentation/GameAlert.h"
#include "social/ChatLine.h"
#include "social/LocalSeat.h"
#include "social/MuteList.h"

namespace social {

// Closing the panel shows the mini-chat labels, which are then blanked of any text they start
// with.
void ChatController::Start() {
  SetPanelStatus(false);
  ClearMiniChat();
}

void ChatController::InputMessage(const std::string& message) { ChatWord = message; }

void ChatController::SendChatMessage() {
  // The field's text replaces ChatWord when there is a field; without one, the last InputMessage
  // is sent.
  if (const engine::InputField* field = InputText.Get(); field != nullptr) {
    InputMessage(field->GetText());
  }
  const std::string text = CleanChatText(ChatWord);
  if (text.empty()) {
    return;
  }
  const std::string line = FormatChatLine(core::GameData::PlayerName.value_or(""), text);
  // Only a seated player's line is shown and announced. A standing player gets the alert and the
  // typed text is dropped.
  if (IsSeated(LocalParticipant())) {
    SetChat(line);
    LineSent.Notify(*this, line);
  } else {
    ShowAlert("Please choose a seat");
    ClearChat();
  }
}

void ChatController::SetChat(const std::string& content) {
  AddLine(content);
  ClearChat();
}

void ChatController::ReceiveChat(const std::string& content) {
  const std::optional<ChatLineParts> parts = SplitChatLine(content);
  // Only a line that splits into name and text can be matched against the mute list; any other is
  // cleaned and shown whole.
  if (parts && MuteList::Of(GetEngine()).IsMuted(parts->name)) {
    return;
  }
  // Unlike the player's own line, a line that arrives leaves what the player is typing.
  AddLine(parts ? FormatChatLine(CleanChatText(parts->name), CleanChatText(parts->text))
                : CleanChatText(content));
  // The notice is for lines that arrive unseen, so an open panel does not raise it.
  if (engine::GameObject* notice = NewLineNotice.Get(); notice != nullptr && !PanelOpen()) {
    notice->SetActive(true);
  }
}

void ChatController::AddLine(const std::string& content) {
  CharWords.push_back(content);
  RefreshMiniChat();
  // The oldest lines go first, so the newest kKeptLines stay.
  while (CharWords.size() > kKeptLines) {
    CharWords.erase(CharWords.begin());
  }
  if (engine::Text* conversation = ChatText.Get(); conversation != nullptr) {
    std::string text;
    for (const std::string& line : CharWords) {
      text += '\n';
      text += line;
    }
    conversation->SetText(std::move(text));
  }
}

void ChatController::ClearChat() {
  ChatWord.clear();
  if (engine::InputField* field = InputText.Get(); field != nullptr) {
    field->SetText("");
  }
}

// Counts back from the newest line, starting at 1: with five lines, 1 gives CharWords[4], 5 gives
// CharWords[0], and 0 or 6 gives an empty string.
std::string ChatController::ProcessChatText(int TextIndex) const {
  const int count = static_cast<int>(CharWords.size());
  if (TextIndex < 1 || TextIndex > count) {
    return {};
  }
  return CharWords[static_cast<std::size_t>(count - TextIndex)];
}

void ChatController::SetMiniChatStatusTo(bool status) {
  for (const auto& handle : ChatNotifTexts) {
    if (engine::Text* label = handle.Get(); label != nullptr) {
      label->GetGameObject().SetActive(status);
    }
  }
}

// Blanks the labels only; the stored lines stay, and the next AddLine fills the labels again.
void ChatController::ClearMiniChat() {
  for (const auto& handle : ChatNotifTexts) {
    if (engine::Text* label = handle.Get(); label != nullptr) {
      label->SetText("");
    }
  }
}

// The panel and the mini chat are shown in turn, never both by this call. Opening also hides the
// new-line notice, while closing leaves it as it is.
void ChatController::SetPanelStatus(bool status) {
  SetMiniChatStatusTo(!status);
  if (engine::GameObject* panel = ChatPanel.Get(); panel != nullptr) {
    panel->SetAsLastSibling();
    panel->SetActive(status);
  }
  if (engine::GameObject* notice = NewLineNotice.Get(); notice != nullptr && status) {
    notice->SetActive(false);
  }
}

bool ChatController::PanelOpen() const {
  const engine::GameObject* panel = ChatPanel.Get();
  return panel != nullptr && panel->ActiveSelf();
}

void ChatController::RefreshMiniChat() {
  // The first label shows the newest line, the second the one before it. Labels beyond the stored
  // lines get the empty string from ProcessChatText.
  for (std::size_t k = 0; k < ChatNotifTexts.size(); ++k) {
    if (engine::Text* label = ChatNotifTexts[k].Get(); label != nullptr) {
      label->SetText(ShortChatLine(ProcessChatText(static_cast<int>(k) + 1), kMiniChatCharacters));
    }
  }
}

void ChatController::ShowAlert(const char* text) {
  if (presentation::GameAlert* alert = ChatAlert.Get(); alert != nullptr) {
    alert->ShowAlert(text);
  }
}

}  // namespace social
