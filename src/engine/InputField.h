// An editable line of text (the player's name). While focused and interactable it takes
// the text typed in the window (or by a test) and backspaces, keeping within its character
// limit, which counts characters (UTF-8 code points), never bytes, so no character is ever
// cut in half. Every edit by typing tells the change listeners the new text; ending the
// edit (Blur) tells the end-edit listeners the final text. At most
// one field of an engine is focused at a time. Lives on the object it draws.
#pragma once

#include "engine/Component.h"
#include "engine/ListenerList.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class InputField : public Component {
 public:
  using EndEditListener = std::function<void(const std::string&)>;  // receives the text
  using ListenerId = std::size_t;                                   // 0 names no listener

  const std::string& GetText() const { return text_; }
  // Replaces the text, cut to the limit; tells no listener.
  void SetText(std::string text);
  std::size_t CharacterLimit() const { return characterLimit_; }  // characters; 0: no limit
  // Cuts the current text to the new limit as well.
  void SetCharacterLimit(std::size_t limit);

  // A masked field (a password) shows one dot per character instead of its text.
  void SetMasked(bool masked) { masked_ = masked; }
  bool Masked() const { return masked_; }
  // What the field shows of its text: the text, or its dots when masked.
  std::string ShownText() const;

  bool Interactable() const { return interactable_; }
  // Turning it off ends an edit in progress.
  void SetInteractable(bool interactable);

  // Starts editing; refused (false) while not interactable or inactive. Ends the edit of
  // any other focused field of the engine first.
  bool Focus();
  // Ends the edit: the end-edit listeners get the text. Does nothing when not focused.
  void Blur();
  bool IsFocused() const { return focused_; }

  // Appends as many of the typed characters as the limit leaves room for. Ignored unless
  // focused and interactable. A byte that starts no valid UTF-8 sequence counts as one
  // character.
  void TypeText(std::string_view utf8);
  // Removes the last character (a whole code point). Ignored unless focused and interactable.
  void Backspace();

  ListenerId AddEndEditListener(EndEditListener listener);
  void RemoveEndEditListener(ListenerId id);
  // Told the text after every typed character or backspace that changed it (not SetText).
  ListenerId AddChangeListener(EndEditListener listener);
  void RemoveChangeListener(ListenerId id);

  // A field that is deactivated, disabled or destroyed ends its edit.
  void OnDisable() override;

 private:
  bool CanFocus() const;
  bool CanEdit() const { return focused_ && interactable_; }
  void BlurOtherFields();
  void CutToLimit();

  void TellChange();

  ListenerList<const std::string&> endEditListeners_;
  ListenerList<const std::string&> changeListeners_;
  std::string text_;
  std::size_t characterLimit_ = 0;
  bool interactable_ = true;
  bool focused_ = false;
  bool masked_ = false;
};

}  // namespace engine
