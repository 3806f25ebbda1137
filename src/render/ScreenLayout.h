// Where every shown screen element of the active scene lies on the output, in drawing
// order: canvases by their sorting order, then each canvas's tree depth first in sibling
// order. Canvas units are pixels of the 800-pixel-wide reference screen, measured from the
// bottom centre of the screen (x right, y up) and scaled by the screen's scale factor.
// Drawing and hit testing both read the same layout, so a click lands on what is drawn.
// Rebuilt every frame; holds plain pointers that are valid only until the engine steps.
#pragma once

#include "engine/Engine.h"
#include "render/Letterbox.h"

#include <SDL.h>

#include <functional>
#include <vector>

namespace render {

class TextPainter;

struct LaidOutElement {
  engine::GameObject* object = nullptr;
  SDL_FRect rect{};       // output pixels, y down; empty for elements that draw nothing
  float pixelsPerUnit{};  // output pixels per canvas unit, with the object's own scale
};

class ScreenLayout {
 public:
  // Sizes of elements without a picture: a button is sized around its label.
  static constexpr float kButtonPaddingX = 28.0f;  // canvas units, each side
  static constexpr float kButtonPaddingY = 12.0f;  // canvas units, each side
  static constexpr float kInputWidth = 260.0f;     // canvas units
  static constexpr float kInputHeight = 44.0f;     // canvas units
  static constexpr float kToggleSize = 40.0f;      // canvas units

  ScreenLayout(engine::Engine& engine, const Letterbox& box, TextPainter& text);

  const std::vector<LaidOutElement>& Elements() const { return elements_; }
  // The topmost element under the output point that can take a press now (a button or
  // toggle that can be pressed, an interactable input field); nullptr if none.
  engine::GameObject* InteractiveAt(SDL_FPoint output) const;
  // The topmost scroll content whose children lie under the point.
  engine::GameObject* ScrollableAt(SDL_FPoint output) const;
  // The laid-out element of the first shown object with this name.
  const LaidOutElement* Find(std::string_view name) const;
  // Whether a press would do something now: a button or toggle that can be pressed, or an
  // interactable input field.
  static bool TakesPresses(const engine::GameObject& object);

 private:
  void LayOutCanvas(engine::GameObject& canvas);
  void LayOut(engine::GameObject& object, const engine::GameObject& canvas, engine::Vector3 shift);
  SDL_FPoint CanvasToOutput(engine::Vector3 canvasPoint) const;
  // Width and height in canvas units at scale 1.
  SDL_FPoint NaturalSize(const engine::GameObject& object) const;

  const Letterbox& box_;
  TextPainter& text_;
  float scaleFactor_;
  std::vector<LaidOutElement> elements_;
  std::vector<std::pair<engine::GameObject*, SDL_FRect>> scrollAreas_;
};

}  // namespace render
