/*
 * Turns raw text into chat lines and takes them apart again. Cleaning decodes the input one UTF-8
 * sequence at a time, and the split looks for the same two markers the formatter writes, so both
 * sides must change together. The relay check and the short view split a line, clean its text and
 * format it anew, sharing no state between calls.
 */
#include "social/ChatLine.h"

#include <algorithm>
#include <cstdint>

namespace social {
namespace {

constexpr std::string_view kNameOpen = "<b>";
constexpr std::string_view kNameClose = "</b> : ";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence at the start of `text`, with its code point; 0
// when the bytes there start no valid sequence (overlong forms and surrogates included).
std::size_t SequenceAt(std::string_view text, char32_t& codePoint) {
  // Needs at least one byte, since the lead byte is read before any size check. C3 A9, for
  // instance, gives length 2 and (3 << 6) | 0x29 = 0xE9.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return 0;
    }
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // Indexed by length, so the first two entries are only fill. C0 80 decodes to 0, below 0x80, and
  // is refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  codePoint = value;
  return length;
}

bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 ||
         codePoint == 0x2029;
}

}  // namespace

std::string CleanChatText(std::string_view text, std::size_t limit) {
  std::string clean;
  clean.reserve(std::min(text.size(), limit * 4));
  std::size_t characters = 0;
  while (!text.empty() && characters < limit) {
    char32_t codePoint = 0;
    const std::size_t length = SequenceAt(text, codePoint);
    if (length == 0) {
      clean += kReplacement;
      ++characters;
      // Only one byte is skipped, so a good character right after a broken one is still read.
      text.remove_prefix(1);
      continue;
    }
    // Dropped characters do not count towards the limit.
    if (!IsControl(codePoint)) {
      clean += text.substr(0, length);
      ++characters;
    }
    text.remove_prefix(length);
  }
  return clean;
}

std::string FormatChatLine(std::string_view name, std::string_view text) {
  std::string line;
  line.reserve(kNameOpen.size() + name.size() + kNameClose.size() + text.size());
  line.append(kNameOpen).append(name).append(kNameClose).append(text);
  return line;
}

std::optional<ChatLineParts> SplitChatLine(std::string_view line) {
  if (!line.starts_with(kNameOpen)) {
    return std::nullopt;
  }
  line.remove_prefix(kNameOpen.size());
  // The first closing marker ends the name, so a later one stays part of the text.
  const std::size_t close = line.find(kNameClose);
  if (close == std::string_view::npos) {
    return std::nullopt;
  }
  return ChatLineParts{std::string(line.substr(0, close)),
                       std::string(line.substr(close + kNameClose.size()))};
}

std::optional<std::string> RelayableChatLine(std::string_view line, std::string_view seatName) {
  const std::optional<ChatLineParts> parts = SplitChatLine(line);
  if (!parts || parts->name != seatName) {
    return std::nullopt;
  }
  return FormatChatLine(seatName, CleanChatText(parts->text));
}

std::string ShortChatLine(std::string_view line, std::size_t limit) {
  const std::optional<ChatLineParts> parts = SplitChatLine(line);
  // A view into `parts`, which must outlive it.
  const std::string_view text = parts ? std::string_view(parts->text) : line;
  std::string shown = CleanChatText(text, limit);
  // Cleaning again with room for one more character shows whether something visible was cut;
  // trailing control characters alone add no ellipsis.
  if (CleanChatText(text, limit + 1).size() > shown.size()) {  // a character past the limit
    shown += "\xE2\x80\xA6";                                   // U+2026, the ellipsis
  }
  return parts ? FormatChatLine(parts->name, shown) : shown;
}

}  // namespace social
