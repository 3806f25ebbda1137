/*
 * Keeps each preference as an int or a string under its key. Reads go through Find and writes
 * through Set, so a write may change a key's type; a read of the wrong type falls back to a
 * default, except that GetInt also parses text.
 */
#include "engine/MemoryPreferenceStore.h"

#include <charconv>
#include <system_error>
#include <utility>

namespace engine {

int MemoryPreferenceStore::GetInt(std::string_view key) const {
  const Value* value = Find(key);
  if (value == nullptr) {
    return 0;
  }
  if (const int* number = std::get_if<int>(value); number != nullptr) {
    return *number;
  }
  // A number kept as text (by an older writer or an edit by hand) is still that number.
  return IntFromText(std::get<std::string>(*value)).value_or(0);
}

std::optional<int> MemoryPreferenceStore::IntFromText(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be consumed: "12" gives 12, while "12a", " 12", "+12", an empty text and a
  // number beyond the int range give nothing.
  if (error == std::errc() && end == text.data() + text.size()) {
    return number;
  }
  return std::nullopt;
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

std::string MemoryPreferenceStore::GetString(std::string_view key) const {
  const Value* value = Find(key);
  // A value stored as an int reads as an empty string here; it is not converted to text.
  const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return text != nullptr ? *text : std::string();
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const { return values_.contains(key); }

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  // Erasing by a string_view key only arrives with C++23; find() already avoids the allocation.
  if (const auto found = values_.find(key); found != values_.end()) {
    values_.erase(found);
  }
}

void MemoryPreferenceStore::DeleteAll() { values_.clear(); }

const MemoryPreferenceStore::Value* MemoryPreferenceStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found != values_.end() ? &found->second : nullptr;
}

// Looks the key up first, so overwriting a value builds no std::string for the key.
void MemoryPreferenceStore::Set(std::string_view key, Value value) {
  if (const auto found = values_.find(key); found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

}  // namespace engine
