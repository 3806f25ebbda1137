#include "engine/Text.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

constexpr std::string_view kOpenBold = "<b>";
constexpr std::string_view kCloseBold = "</b>";

struct Tag {
  std::size_t at = 0;
  bool opens = false;

  std::size_t End() const { return at + (opens ? kOpenBold.size() : kCloseBold.size()); }
};

// The bold tags that pair up, by position: each "</b>" closes the nearest unclosed "<b>"
// before it. Tags left without a partner are not markup but text.
std::vector<Tag> MatchedTags(std::string_view text) {
  std::vector<Tag> matched;
  std::vector<std::size_t> unclosed;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with(kOpenBold)) {
      unclosed.push_back(at);
      at += kOpenBold.size();
    } else if (rest.starts_with(kCloseBold)) {
      if (!unclosed.empty()) {
        matched.push_back({unclosed.back(), true});
        matched.push_back({at, false});
        unclosed.pop_back();
      }
      at += kCloseBold.size();
    } else {
      ++at;
    }
  }
  std::sort(matched.begin(), matched.end(), [](const Tag& a, const Tag& b) { return a.at < b.at; });
  return matched;
}

// Adds a piece, joining it to the last run when that has the same weight.
void Append(std::vector<Text::Run>& runs, std::string_view piece, bool bold) {
  if (piece.empty()) {
    return;
  }
  if (!runs.empty() && runs.back().bold == bold) {
    runs.back().text += piece;
  } else {
    runs.push_back({std::string(piece), bold});
  }
}

}  // namespace

std::vector<Text::Run> Text::Runs() const {
  const std::string_view text = text_;
  std::vector<Run> runs;
  int depth = 0;  // nested bold stays bold
  std::size_t from = 0;
  for (const Tag& tag : MatchedTags(text)) {
    Append(runs, text.substr(from, tag.at - from), depth > 0);
    depth += tag.opens ? 1 : -1;
    from = tag.End();
  }
  Append(runs, text.substr(from), depth > 0);
  return runs;
}

std::string Text::PlainText() const {
  std::string plain;
  for (const Run& run : Runs()) {
    plain += run.text;
  }
  return plain;
}

}  // namespace engine
