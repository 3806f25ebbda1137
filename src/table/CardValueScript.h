// The value label of one hand ("7/17", "20"). It lives on its own object so the hand can
// move it into a screen canvas; it hides that object while it has nothing to say. It only
// shows text, it never computes a value.
#pragma once

#include "engine/Component.h"

#include <string>

namespace table {

class CardValueScript : public engine::Component {
 public:
  // An empty text hides the label; any other text shows it.
  void SetCardVal(std::string val);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace table
