// Writes one compact JSON value straight into a string, member by member, for records
// written often (a settled round in the simulator), where building a document first costs
// more than the round itself. The text is the same as ToCompactJson's for the same value:
// no whitespace, members in the order written, strings escaped alike. The caller writes a
// well-formed value; the writer does not check the nesting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CompactJsonWriter {
 public:
  CompactJsonWriter& BeginObject();
  CompactJsonWriter& EndObject();
  CompactJsonWriter& BeginArray();
  CompactJsonWriter& EndArray();
  // The name of the next member of the open object.
  CompactJsonWriter& Key(std::string_view name);

  CompactJsonWriter& Int(std::int64_t value);
  CompactJsonWriter& Bool(bool value);
  CompactJsonWriter& Null();
  CompactJsonWriter& String(std::string_view text);
  CompactJsonWriter& StringOrNull(const std::optional<std::string>& text);

  const std::string& Text() const { return text_; }
  std::string Take() { return std::move(text_); }

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void Escaped(std::string_view text);

  std::string text_;
  std::vector<bool> empty_;  // per open object or array: nothing written in it yet
  bool afterKey_ = false;
};

}  // namespace engine
