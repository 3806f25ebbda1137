// The text of a chat line: how a typed or received text is cleaned before anyone sees it,
// how a line carries its sender's name ("<b>Name</b> : text"), and the check that whoever
// relays lines (the hosting phone, a room of the server) makes before passing one on: the
// name shown must be the one of the seat that sent it. Pure text work, no table state.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace social {

inline constexpr std::size_t kChatCharacterLimit = 200;  // characters (code points) of typed text

// Broken UTF-8 becomes U+FFFD, control characters (line breaks included, so a text cannot
// fake a second line) are dropped, and the rest is cut to `limit` characters.
std::string CleanChatText(std::string_view text, std::size_t limit = kChatCharacterLimit);

// "<b>", the name, "</b> : " and the text, joined without separators.
std::string FormatChatLine(std::string_view name, std::string_view text);

struct ChatLineParts {
  std::string name;
  std::string text;
};
// The name and text of a formatted line; none for a line without the markers.
std::optional<ChatLineParts> SplitChatLine(std::string_view line);

// The line as a one-line view shows it: the text cut to `limit` characters and ended with
// an ellipsis when it was longer, the name kept whole. A line without the markers is cut as a
// whole.
std::string ShortChatLine(std::string_view line, std::size_t limit);

// The line to pass on for a sender sitting under `seatName`, its text cleaned, or none when
// the line is not formatted or claims another name.
std::optional<std::string> RelayableChatLine(std::string_view line, std::string_view seatName);

}  // namespace social
