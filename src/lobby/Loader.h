// A loading bar with a percentage: the bar slides in from the left as the fraction grows, one
// scaled frame width left of its place at 0 and in its place at 1. It hides itself when it
// starts and is shown by whoever loads. Lives on the loader's object, which holds the bar,
// its frame and the text.
#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace lobby {

class Loader : public engine::Component {
 public:
  struct Size {
    float width = 0.0f;
    float height = 0.0f;
  };

  engine::Weak<engine::GameObject> FillBar;
  engine::Weak<engine::Image> FillWrapper;  // the frame; its picture's size is the bar's room
  engine::Weak<engine::Text> PercentageText;
  engine::Vector3 FillPose;  // world position of the empty bar, set when started
  Size FillSize;             // the frame's size, set when started
  float GUIdiff = 1.0f;      // the screen scale factor, set when started

  void Start() override;
  // Brings the loader in front of its siblings, then shows or hides it.
  void SetObjectStatusTo(bool status);
  // Shows the fraction (0 to 1) as a whole percentage, truncated, and places the bar.
  void GetFillPercentage(float fraction);
};

}  // namespace lobby
