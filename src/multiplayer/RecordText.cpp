/*
 * Turns a message text into one of the AnyRecord alternatives or a reason for refusing it.
 * ReadRecord first asks a per-thread ring of recent results; on a miss the text is capped in size,
 * parsed and handed to ReadAny, which tries the record types whose member names fit and reads them
 * by walking R::Fields(). Reasons travel back up as plain text, with member names and entry
 * indexes put in front on the way. Values are built in locals and moved out only on success.
 */
#include "multiplayer/RecordText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>

namespace multiplayer {

namespace {

using Json = nlohmann::ordered_json;

// Both ends are inclusive.
struct BoundRange {
  std::int64_t low;
  std::int64_t high;
};

BoundRange RangeOf(Bound bound) {
  switch (bound) {
    case Bound::Seat:
      return {0, 4};
    case Bound::SeatOrNone:
      return {-1, 4};
    case Bound::Card:
      return {1, 52};
    case Bound::NonNegative:
      return {0, std::numeric_limits<std::int32_t>::max()};
    case Bound::Flag:
    case Bound::HandIndex:  // a split's two hands
      return {0, 1};
    case Bound::EmotionPage:
      return {1, 3};
    case Bound::Any:
      break;
  }
  // Bound::Any still keeps to 32 bits, so the cast to int in ReadInt cannot lose digits.
  return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
}

// Reasons are plain text; an empty reason means the value was taken.
using Reason = std::string;

// A JSON 5.0 is a floating-point value and is refused even though it is whole; out is written only
// after both range checks.
Reason ReadInt(const Json& value, Bound bound, int& out) {
  if (!value.is_number_integer()) {
    return fmt::format("is {} where a whole number belongs", value.type_name());
  }
  const BoundRange range = RangeOf(bound);
  // Large unsigned values are compared before the signed read, where a number above the int64
  // maximum would turn negative. The cast of range.high holds because RangeOf gives no negative
  // upper end.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(range.high)) {
    return fmt::format("{} is outside {}..{}", value.get<std::uint64_t>(), range.low, range.high);
  }
  const auto number = value.get<std::int64_t>();
  if (number < range.low || number > range.high) {
    return fmt::format("{} is outside {}..{}", number, range.low, range.high);
  }
  out = static_cast<int>(number);
  return {};
}

// The cap counts bytes and lets exactly kMaxTextBytes through. An empty texts list means free
// text; otherwise the match is exact, case included.
Reason ReadText(const Json& value, std::span<const std::string_view> texts, std::string& out) {
  if (!value.is_string()) {
    return fmt::format("is {} where a text belongs", value.type_name());
  }
  const auto& text = value.get_ref<const std::string&>();
  if (text.size() > kMaxTextBytes) {
    return fmt::format("is a text of {} bytes, more than {}", text.size(), kMaxTextBytes);
  }
  if (!texts.empty() && std::find(texts.begin(), texts.end(), text) == texts.end()) {
    return fmt::format("\"{}\" is not one of its texts", text);
  }
  out = text;
  return {};
}

// Declared ahead because ReadValue and ReadObject call each other: a list of records reads each
// entry as an object.
template <class R>
Reason ReadObject(const Json& object, R& out);

// Picks the reader from the member's C++ type. For a list, bound and texts apply to each entry, so
// a Card list holding 7 and 53 is refused with "entry 1 53 is outside 1..52".
template <class T>
Reason ReadValue(const Json& value, Bound bound, std::span<const std::string_view> texts, T& out) {
  if constexpr (std::is_same_v<T, int>) {
    return ReadInt(value, bound, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ReadText(value, texts, out);
  } else if constexpr (record_text::IsList<T>::value) {
    if (!value.is_array()) {
      return fmt::format("is {} where a list belongs", value.type_name());
    }
    if (value.size() > kMaxListLength) {
      return fmt::format("holds {} entries, more than {}", value.size(), kMaxListLength);
    }
    // The entries go into a local list, so a bad entry leaves out as it was.
    T list(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
      if (Reason reason = ReadValue(value[index], bound, texts, list[index]); !reason.empty()) {
        return fmt::format("entry {} {}", index, reason);
      }
    }
    out = std::move(list);
    return {};
  } else {
    return ReadObject(value, out);
  }
}

// Compares names and order only, not values. It relies on ordered_json keeping members in the
// order of the text.
template <class R>
bool HasMembersOf(const Json& object) {
  if (!object.is_object()) {
    return false;
  }
  constexpr auto kFields = R::Fields();
  // The count must match before the walk below, which would otherwise step past the last member.
  if (object.size() != std::tuple_size_v<decltype(kFields)>) {
    return false;
  }
  auto member = object.items().begin();
  return std::apply([&](const auto&... field) { return (((member++).key() == field.name) && ...); },
                    kFields);
}

// Checks the members again because objects inside a list arrive here straight from ReadValue. The
// comma fold runs in Fields() order, keeping the member iterator in step with the field; after the
// first fault the remaining values are skipped.
template <class R>
Reason ReadObject(const Json& object, R& out) {
  if (!HasMembersOf<R>(object)) {
    return fmt::format("is not a {} with its members in order", R::kName);
  }
  R record;
  Reason reason;
  auto member = object.begin();
  std::apply(
      [&](const auto&... field) {
        (([&] {
           if (reason.empty()) {
             Reason fault = ReadValue(*member, field.bound, field.texts, record.*field.member);
             if (!fault.empty()) {
               reason = fmt::format("{} {}", field.name, fault);
             }
           }
           ++member;
         }()),
         ...);
      },
      R::Fields());
  if (reason.empty()) {
    out = std::move(record);
  }
  return reason;
}

// Tries every record whose members the text has; the first that reads wins.
template <std::size_t... Index>
ReadResult ReadAny(const Json& object, std::index_sequence<Index...>) {
  ReadResult result;
  std::string firstRefusal;
  auto attempt = [&](auto type) {
    using R = typename decltype(type)::type;
    // Once a record has been read, the remaining alternatives return here without work.
    if (result.record || !HasMembersOf<R>(object)) {
      return;
    }
    R record;
    if (Reason reason = ReadObject(object, record); reason.empty()) {
      result.record = AnyRecord(std::move(record));
    } else if (firstRefusal.empty()) {
      // The first refusal is the one reported. A lone action "jump" fits both StandData and
      // StoodData, and the reason names StandData because it comes earlier in AnyRecord.
      firstRefusal = fmt::format("{}: {}", R::kName, reason);
    }
  };
  (attempt(std::type_identity<std::variant_alternative_t<Index, AnyRecord>>{}), ...);
  if (!result.record) {
    result.refusal = firstRefusal.empty() ? "unknown record" : firstRefusal;
  }
  return result;
}

// Parses without exceptions and notes an object that names a member twice, which the
// document would otherwise keep silently as its last value.
Json ParseStrictly(std::string_view text, bool& repeatedMember) {
  // One set of names per open object, innermost last, so the same name in two different objects is
  // no repeat.
  std::vector<std::set<std::string>> openObjects;
  auto watch = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      openObjects.emplace_back();
    } else if (event == Json::parse_event_t::object_end && !openObjects.empty()) {
      openObjects.pop_back();
    } else if (event == Json::parse_event_t::key && !openObjects.empty() &&
               !openObjects.back().insert(parsed.get<std::string>()).second) {
      repeatedMember = true;
    }
    return true;
  };
  // The last argument turns parse errors into a discarded value instead of an exception.
  return Json::parse(text.begin(), text.end(), watch, false);
}

}  // namespace

namespace {

// The last texts read on this thread and what they gave. A host's record reaches every phone
// of a shared table as the same text, so phones in one process (the practice room, the
// simulator) read it once; reading is a function of the text alone.
class RecentReads {
 public:
  // The pointer leads into the ring and holds until Keep overwrites that slot.
  const ReadResult* Find(std::string_view text) const {
    for (const auto& [kept, result] : kept_) {
      if (kept == text) {
        return &result;
      }
    }
    return nullptr;
  }

  // Refusals are kept as well as records. The slots are reused in turn, so the seventeenth text
  // kept replaces the first.
  void Keep(std::string_view text, const ReadResult& result) {
    if (text.size() <= kLongestKept) {
      kept_[next_] = {std::string(text), result};
      next_ = (next_ + 1) % kept_.size();
    }
  }

 private:
  static constexpr std::size_t kLongestKept = 4096;          // bytes; a deal's pool is about 1,100
  std::array<std::pair<std::string, ReadResult>, 16> kept_;  // more than a round's broadcasts
  std::size_t next_ = 0;                                     // between two polls of a phone
};

// The size is checked before parsing, so an oversized message costs no parse. A repeated name is
// refused ahead of the record match, since the parsed document no longer shows it.
ReadResult ReadText(std::string_view text) {
  if (text.size() > kMaxMessageBytes) {
    return {std::nullopt,
            fmt::format("a message of {} bytes, more than {}", text.size(), kMaxMessageBytes)};
  }
  bool repeatedMember = false;
  const Json object = ParseStrictly(text, repeatedMember);
  if (object.is_discarded()) {
    return {std::nullopt, "not JSON text"};
  }
  if (!object.is_object()) {
    return {std::nullopt, "not a JSON object"};
  }
  if (repeatedMember) {
    return {std::nullopt, "a member is named twice"};
  }
  return ReadAny(object, std::make_index_sequence<std::variant_size_v<AnyRecord>>{});
}

}  // namespace

// The ring is thread_local, so it needs no lock, and callers get their own copy of the result.
ReadResult ReadRecord(std::string_view text) {
  thread_local RecentReads recent;
  if (const ReadResult* known = recent.Find(text); known != nullptr) {
    return *known;
  }
  ReadResult read = ReadText(text);
  recent.Keep(text, read);
  return read;
}

std::string_view RecordName(const AnyRecord& record) {
  return std::visit([](const auto& held) { return std::decay_t<decltype(held)>::kName; }, record);
}

}  // namespace multiplayer
