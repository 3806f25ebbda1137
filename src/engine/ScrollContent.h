// The content of a scroll view (the hand history list): how far it is scrolled, from 0 at
// the top to 1 at the bottom, never past either end. The window turns wheel and drag input
// into ScrollBy and draws the content at that position. Lives on the content's object.
#pragma once

#include "engine/Component.h"

namespace engine {

class ScrollContent : public Component {
 public:
  float ScrollPosition() const { return position_; }  // 0 = top .. 1 = bottom
  // Clamped to [0, 1]; NaN is logged and refused.
  void SetScrollPosition(float position);
  // Moves by a share of the whole range; positive scrolls down.
  void ScrollBy(float delta) { SetScrollPosition(position_ + delta); }

 private:
  float position_ = 0.0f;
};

}  // namespace engine
