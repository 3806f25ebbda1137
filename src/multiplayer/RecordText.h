// Turns the shared table's records into their wire text and back. Writing follows the
// record's member list: compact JSON, members named and ordered as declared, every member
// present. Reading is strict: the text must be one JSON object whose members are exactly
// one record's, in its order, each of its type and within its bounds, with no member twice;
// anything else is refused with a reason that names the record, and nothing is half read.
#pragma once

#include "engine/CompactJsonWriter.h"
#include "multiplayer/TableRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace multiplayer {

namespace record_text {

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

template <class R>
void WriteObject(engine::CompactJsonWriter& out, const R& record);

template <class T>
void WriteValue(engine::CompactJsonWriter& out, const T& value) {
  if constexpr (std::is_same_v<T, int>) {
    out.Int(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out.String(value);
  } else if constexpr (IsList<T>::value) {
    out.BeginArray();
    for (const auto& entry : value) {
      WriteValue(out, entry);
    }
    out.EndArray();
  } else {
    WriteObject(out, value);
  }
}

template <class R>
void WriteObject(engine::CompactJsonWriter& out, const R& record) {
  out.BeginObject();
  std::apply(
      [&](const auto&... field) {
        ((out.Key(field.name), WriteValue(out, record.*field.member)), ...);
      },
      R::Fields());
  out.EndObject();
}

}  // namespace record_text

template <class R>
std::string WriteRecord(const R& record) {
  engine::CompactJsonWriter out;
  record_text::WriteObject(out, record);
  return out.Take();
}

// Either a record or the reason it was refused ("WifiHitData: card 53 is outside 1..52").
struct ReadResult {
  std::optional<AnyRecord> record;
  std::string refusal;
};

ReadResult ReadRecord(std::string_view text);

// The name of the record held, for log lines.
std::string_view RecordName(const AnyRecord& record);

}  // namespace multiplayer
