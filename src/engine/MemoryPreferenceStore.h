// Preferences held in memory only: the store of tests and the headless simulator, and the read
// cache in front of the on-disk store. Owned by its user; it never touches a file, and reads
// with a string_view key never allocate.
#pragma once

#include "engine/PreferenceStore.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  using Value = std::variant<int, std::string>;

  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // A number kept as text, as GetInt reads it: a whole number in the int range, else nothing.
  static std::optional<int> IntFromText(std::string_view text);

  // The key's value with its type, or null when absent; valid until the next write.
  const Value* Find(std::string_view key) const;

 private:
  // Transparent, so lookups hash the string_view itself instead of building a std::string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };

  void Set(std::string_view key, Value value);

  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
