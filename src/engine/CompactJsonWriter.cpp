/*
 * Appends JSON tokens to one string and places the commas and colons itself. Keys and values first
 * pass through BeforeValue, which consults a stack holding one flag per open bracket; Key leaves
 * afterKey_ set so that the value following it gets no comma. Begin and End calls must pair up,
 * and each member of an object needs a Key before its value.
 */
#include "engine/CompactJsonWriter.h"

#include "engine/CompactJson.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// Printable ASCII other than the quote and the backslash is written as it is.
bool Plain(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, UTF-8 bytes would compare as negative numbers; the cast puts them at
    // 0x80 and above.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
  });
}

}  // namespace

// For {"a":1,"b":2} the first Key finds the flag true and writes no comma, the 1 only clears
// afterKey_, and the second Key finds the flag false and writes the comma. A top-level value meets
// an empty stack and is not separated.
void CompactJsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!empty_.empty()) {
    if (!empty_.back()) {
      text_ += ',';
    }
    empty_.back() = false;
  }
}

void CompactJsonWriter::Open(char bracket) {
  BeforeValue();
  text_ += bracket;
  empty_.push_back(true);
}

void CompactJsonWriter::Close(char bracket) {
  text_ += bracket;
  if (!empty_.empty()) {
    empty_.pop_back();
  }
}

CompactJsonWriter& CompactJsonWriter::BeginObject() {
  Open('{');
  return *this;
}

CompactJsonWriter& CompactJsonWriter::EndObject() {
  Close('}');
  return *this;
}

CompactJsonWriter& CompactJsonWriter::BeginArray() {
  Open('[');
  return *this;
}

CompactJsonWriter& CompactJsonWriter::EndArray() {
  Close(']');
  return *this;
}

CompactJsonWriter& CompactJsonWriter::Key(std::string_view name) {
  BeforeValue();
  Escaped(name);
  text_ += ':';
  afterKey_ = true;
  return *this;
}

CompactJsonWriter& CompactJsonWriter::Int(std::int64_t value) {
  BeforeValue();
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text_.append(digits, end);
  return *this;
}

CompactJsonWriter& CompactJsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

CompactJsonWriter& CompactJsonWriter::Null() {
  BeforeValue();
  text_ += "null";
  return *this;
}

CompactJsonWriter& CompactJsonWriter::String(std::string_view text) {
  BeforeValue();
  Escaped(text);
  return *this;
}

CompactJsonWriter& CompactJsonWriter::StringOrNull(const std::optional<std::string>& text) {
  return text ? String(*text) : Null();
}

// Anything that needs escaping (or replacing, for broken UTF-8) goes through the document
// writer, so both write every string the same way.
void CompactJsonWriter::Escaped(std::string_view text) {
  if (Plain(text)) {
    text_ += '"';
    text_ += text;
    text_ += '"';
  } else {
    text_ += ToCompactJson(nlohmann::ordered_json(std::string(text)));
  }
}

}  // namespace engine
