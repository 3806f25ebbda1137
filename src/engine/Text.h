// An on-screen text. The content may mark bold runs with "<b>" and "</b>"; Runs() splits
// it into plain and bold pieces for the renderer, and PlainText() is what a reader sees.
#pragma once

#include "engine/Component.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Text : public Component {
 public:
  struct Run {
    std::string text;
    bool bold = false;

    friend bool operator==(const Run&, const Run&) = default;
  };

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }  // screen units
  void SetFontSize(float size) { fontSize_ = size; }
  // Screen units a line may take before it wraps at a space; 0 keeps each line whole. A line
  // break ("\n") always starts a new line.
  float WrapWidth() const { return wrapWidth_; }
  void SetWrapWidth(float width) { wrapWidth_ = width; }

  // The content without markup.
  std::string PlainText() const;
  // The content as alternating plain and bold runs (never empty ones). Each "</b>" closes
  // the nearest open "<b>" before it; nested bold stays bold; a tag without a partner is
  // kept as text.
  std::vector<Run> Runs() const;

 private:
  std::string text_;
  float fontSize_ = 24.0f;
  float wrapWidth_ = 0.0f;
};

}  // namespace engine
