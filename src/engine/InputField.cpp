/*
 * Edits a text by whole characters and tells listeners about it. The helpers walk the bytes from
 * the front through CharacterBytes, so counting, cutting and erasing agree on where a character
 * starts, even in malformed text. Focus first blurs the engine's other focused fields, whose
 * listeners may run arbitrary code; typing and backspacing then work until Blur. Listeners get
 * copies of the text, because they may change or destroy the field.
 */
#include "engine/InputField.h"

#include "engine/Engine.h"
#include "engine/Weak.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

// Continuation bytes have the form 10xxxxxx.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

// Bytes of the character that starts at `text[at]`: its whole UTF-8 sequence, or 1 for a
// byte that starts no valid sequence.
std::size_t CharacterBytes(std::string_view text, std::size_t at) {
  // The high bits of the lead byte give the length: for C3 A9, C3 & E0 is C0, so 2 bytes. A C3 at
  // the very end of the text, or one followed by a plain letter, counts as 1.
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if ((lead & 0xE0U) == 0xC0U) {
    length = 2;
  } else if ((lead & 0xF0U) == 0xE0U) {
    length = 3;
  } else if ((lead & 0xF8U) == 0xF0U) {
    length = 4;
  }
  if (at + length > text.size()) {
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuationByte(text[at + i])) {
      return 1;
    }
  }
  return length;
}

// Bytes taken by the first `characters` characters of `text` (all of it if it has fewer).
std::size_t BytesOfFirst(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t counted = 0; counted < characters && at < text.size(); ++counted) {
    at += CharacterBytes(text, at);
  }
  return at;
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at)) {
    ++count;
  }
  return count;
}

// Where the last character of a non-empty text starts.
std::size_t LastCharacterStart(std::string_view text) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at)) {
    start = at;
  }
  return start;
}

}  // namespace

void InputField::SetText(std::string text) {
  text_ = std::move(text);
  CutToLimit();
}

void InputField::SetCharacterLimit(std::size_t limit) {
  characterLimit_ = limit;
  CutToLimit();
}

void InputField::CutToLimit() {
  // Zero means no limit; without this test it would empty the text.
  if (characterLimit_ > 0) {
    text_.resize(BytesOfFirst(text_, characterLimit_));
  }
}

void InputField::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) {
    Blur();
  }
}

bool InputField::CanFocus() const { return interactable_ && IsActiveAndEnabled(); }

bool InputField::Focus() {
  if (!CanFocus()) {
    return false;
  }
  if (focused_) {
    return true;
  }
  // Blurring others runs their listeners, so this field is watched through a weak reference and
  // checked again before it takes the focus.
  const Weak<InputField> self(*this);
  BlurOtherFields();
  // An end-edit listener of another field may have closed or destroyed this one.
  if (!self || !CanFocus()) {
    return false;
  }
  focused_ = true;
  return true;
}

void InputField::BlurOtherFields() {
  // Collected before any is blurred, as a listener may destroy fields that are still to come.
  std::vector<Weak<InputField>> others;
  for (InputField* field : GetEngine().FindObjectsOfType<InputField>()) {
    if (field != this && field->focused_) {
      others.emplace_back(*field);
    }
  }
  for (const Weak<InputField>& other : others) {
    if (InputField* field = other.Get(); field != nullptr) {
      field->Blur();
    }
  }
}

void InputField::Blur() {
  if (!focused_) {
    return;
  }
  // Cleared before the listeners run, so a listener that calls Blur again returns at once instead
  // of notifying without end.
  focused_ = false;
  const std::string edited = text_;  // a listener may change the text while others wait
  endEditListeners_.Notify(*this, edited);
}

std::string InputField::ShownText() const {
  if (!masked_) {
    return text_;
  }
  std::string dots;
  for (std::size_t i = CountCharacters(text_); i > 0; --i) {
    dots += "\u2022";
  }
  return dots;
}

void InputField::TypeText(std::string_view utf8) {
  if (!CanEdit()) {
    return;
  }
  const std::size_t before = text_.size();
  if (characterLimit_ == 0) {
    text_ += utf8;
  } else {
    const std::size_t used = CountCharacters(text_);
    // With limit 5 and "José" (4 characters, 5 bytes) the room is 1, so typing "é!" adds only the
    // 2 bytes of "é". The comparison keeps the unsigned subtraction from wrapping.
    const std::size_t room = used < characterLimit_ ? characterLimit_ - used : 0;
    text_ += utf8.substr(0, BytesOfFirst(utf8, room));
  }
  // Text is only appended here, so an equal size means nothing was added and no listener is told.
  if (text_.size() != before) {
    TellChange();
  }
}

void InputField::Backspace() {
  if (CanEdit() && !text_.empty()) {
    text_.resize(LastCharacterStart(text_));
    TellChange();
  }
}

void InputField::TellChange() {
  const std::string changed = text_;  // a listener may change the field
  changeListeners_.Notify(*this, changed);
}

InputField::ListenerId InputField::AddChangeListener(EndEditListener listener) {
  return changeListeners_.Add(std::move(listener));
}

void InputField::RemoveChangeListener(ListenerId id) { changeListeners_.Remove(id); }

InputField::ListenerId InputField::AddEndEditListener(EndEditListener listener) {
  return endEditListeners_.Add(std::move(listener));
}

void InputField::RemoveEndEditListener(ListenerId id) { endEditListeners_.Remove(id); }

// Notifies the end-edit listeners if an edit was in progress.
void InputField::OnDisable() { Blur(); }

}  // namespace engine
