/*
 * Turns the shown canvases into one flat list of output rectangles, then answers questions by
 * point or name from that list. The constructor does the whole layout: it sorts the canvases, and
 * LayOut appends an object before its children, so a later entry lies on top of an earlier one.
 * Point queries therefore scan backwards, while Find scans forwards. The same walk fills a second
 * list with the areas of scroll contents.
 */
#include "render/ScreenLayout.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/ScrollContent.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "render/TextPainter.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// A null component counts as not shown, so a GetComponent result can be passed straight in.
bool Shown(const engine::Component* component) {
  return component != nullptr && component->IsActiveAndEnabled();
}

// The edges count as inside, but a rectangle without width or height contains nothing, so elements
// that draw nothing cannot be hit.
bool Contains(const SDL_FRect& rect, SDL_FPoint point) {
  return rect.w > 0 && rect.h > 0 && point.x >= rect.x && point.x <= rect.x + rect.w &&
         point.y >= rect.y && point.y <= rect.y + rect.h;
}

}  // namespace

// The first shown component decides alone: a shown button that cannot be pressed gives false even
// if the object also has a usable toggle or field.
bool ScreenLayout::TakesPresses(const engine::GameObject& object) {
  if (const auto* button = object.GetComponent<engine::Button>(); Shown(button)) {
    return button->CanBePressed();
  }
  if (const auto* toggle = object.GetComponent<engine::Toggle>(); Shown(toggle)) {
    return toggle->CanBePressed();
  }
  const auto* field = object.GetComponent<engine::InputField>();
  return Shown(field) && field->Interactable();
}

namespace {

// An empty rectangle is ignored rather than merged, so a union can start from {} without being
// pulled to the origin. For example {10, 10, 20, 20} and {40, 0, 10, 15} give {10, 0, 40, 30}.
SDL_FRect Union(const SDL_FRect& a, const SDL_FRect& b) {
  if (a.w <= 0 || a.h <= 0) {
    return b;
  }
  if (b.w <= 0 || b.h <= 0) {
    return a;
  }
  const float left = std::min(a.x, b.x);
  const float top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// How far a scroll content's children reach up and down, in canvas units.
float ChildrenSpan(const engine::GameObject& content) {
  // One child spans nothing, and the check also keeps Child(0) below from being asked of an empty
  // content.
  if (content.ChildCount() < 2) {
    return 0.0f;
  }
  float low = content.Child(0).GetTransform().LocalPosition().y;
  float high = low;
  for (std::size_t i = 1; i < content.ChildCount(); ++i) {
    const float y = content.Child(i).GetTransform().LocalPosition().y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  return high - low;
}

}  // namespace

ScreenLayout::ScreenLayout(engine::Engine& engine, const Letterbox& box, TextPainter& text)
    : box_(box), text_(text), scaleFactor_(engine.GetScreen().ScaleFactor()) {
  std::vector<engine::Canvas*> canvases = engine.FindObjectsOfType<engine::Canvas>();
  std::erase_if(canvases, [](const engine::Canvas* canvas) { return !Shown(canvas); });
  // Stable, so canvases with equal sorting order keep the order in which the engine listed them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const auto* a, const auto* b) {
    return a->SortingOrder() < b->SortingOrder();
  });
  for (engine::Canvas* canvas : canvases) {
    LayOutCanvas(canvas->GetGameObject());
  }
}

void ScreenLayout::LayOutCanvas(engine::GameObject& canvas) {
  for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
    LayOut(canvas.Child(i), canvas, {});
  }
}

SDL_FPoint ScreenLayout::CanvasToOutput(engine::Vector3 canvasPoint) const {
  // Canvas x is measured from the middle, so half the area's width is added. With an area 1600
  // wide and a scale factor of 2, the point (100, 50) becomes (1000, 100) before ToOutput.
  const float halfWidth = static_cast<float>(box_.area.w) / 2;
  return box_.ToOutput({halfWidth + canvasPoint.x * scaleFactor_, canvasPoint.y * scaleFactor_});
}

// The order of the checks sets the priority: sprite, input field, toggle, button, then bare text.
// An image without a sprite falls through to the later cases.
SDL_FPoint ScreenLayout::NaturalSize(const engine::GameObject& object) const {
  if (const auto* image = object.GetComponent<engine::Image>();
      Shown(image) && image->GetSprite()) {
    return {image->GetSprite()->width, image->GetSprite()->height};
  }
  if (const auto* field = object.GetComponent<engine::InputField>(); Shown(field)) {
    return {kInputWidth, kInputHeight};
  }
  const auto* text = object.GetComponent<engine::Text>();
  SDL_Point label{0, 0};
  if (Shown(text)) {
    label = text_.Measure(text->Runs(), static_cast<int>(std::lround(text->FontSize())),
                          static_cast<int>(std::lround(text->WrapWidth())));
  }
  if (Shown(object.GetComponent<engine::Toggle>())) {
    return {kToggleSize, kToggleSize};  // its label is drawn beside the box
  }
  if (Shown(object.GetComponent<engine::Button>())) {
    // A label of 100 by 30 gives a button of 156 by 54.
    return {static_cast<float>(label.x) + 2 * kButtonPaddingX,
            static_cast<float>(label.y) + 2 * kButtonPaddingY};
  }
  return {static_cast<float>(label.x), static_cast<float>(label.y)};
}

void ScreenLayout::LayOut(engine::GameObject& object, const engine::GameObject& canvas,
                          engine::Vector3 shift) {
  // Returning here also drops the whole subtree, as children are reached only through their
  // parent.
  if (!object.ActiveInHierarchy() || Shown(object.GetComponent<engine::Canvas>())) {
    return;  // a canvas inside a canvas is laid out by its own sorting order
  }
  const engine::Transform& transform = object.GetTransform();
  const engine::Vector3 where = transform.Position() - canvas.GetTransform().Position() + shift;
  const engine::Vector3 scale = transform.LossyScale();
  const SDL_FPoint size = NaturalSize(object);
  const SDL_FPoint centre = CanvasToOutput(where);
  // Absolute scales keep the size positive for mirrored objects. The y scale sets pixelsPerUnit,
  // while the width uses the x scale.
  LaidOutElement element{&object, {}, scaleFactor_ * std::abs(scale.y)};
  const float width = size.x * scaleFactor_ * std::abs(scale.x);
  const float height = size.y * element.pixelsPerUnit;
  element.rect = {centre.x - width / 2, centre.y - height / 2, width, height};
  elements_.push_back(element);

  const auto* scroll = object.GetComponent<engine::ScrollContent>();
  if (Shown(scroll)) {
    // Changed after the object's own rectangle is stored, so only its descendants scroll. Children
    // at y 0, -100 and -300 span 300, and a scroll position of 0.5 moves them up by 150 units.
    shift.y += scroll->ScrollPosition() * ChildrenSpan(object);
  }
  // An index, because the recursion may reallocate elements_. The recursion only appends, so the
  // entries from here on are this object's descendants.
  const std::size_t firstChild = elements_.size();
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    LayOut(object.Child(i), canvas, shift);
  }
  if (Shown(scroll)) {
    SDL_FRect area{};
    for (std::size_t i = firstChild; i < elements_.size(); ++i) {
      area = Union(area, elements_[i].rect);
    }
    scrollAreas_.emplace_back(&object, area);
  }
}

// Elements that take no presses are passed over, so a picture or label on top does not block the
// button beneath it.
engine::GameObject* ScreenLayout::InteractiveAt(SDL_FPoint output) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    if (Contains(it->rect, output) && TakesPresses(*it->object)) {
      return it->object;
    }
  }
  return nullptr;
}

engine::GameObject* ScreenLayout::ScrollableAt(SDL_FPoint output) const {
  for (auto it = scrollAreas_.rbegin(); it != scrollAreas_.rend(); ++it) {
    if (Contains(it->second, output)) {
      return it->first;
    }
  }
  return nullptr;
}

// The result points into elements_, so it must not outlive this layout.
const LaidOutElement* ScreenLayout::Find(std::string_view name) const {
  const auto found = std::find_if(elements_.begin(), elements_.end(), [name](const auto& element) {
    return element.object->Name() == name;
  });
  return found != elements_.end() ? &*found : nullptr;
}

}  // namespace render
