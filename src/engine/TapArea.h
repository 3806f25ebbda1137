// A rectangle of the table that reacts to taps (a seat): centred on its object plus an
// offset, with a width and height in world units at scale 1, both scaled by the object's
// world scale; rotation is ignored, table areas are upright. The engine's Input taps the
// topmost area under the pointer; headless runs call Tap themselves. Lives on its object.
#pragma once

#include "engine/Component.h"
#include "engine/ListenerList.h"
#include "engine/Vector3.h"

#include <cstddef>
#include <functional>

namespace engine {

class TapArea : public Component {
 public:
  using Listener = std::function<void()>;
  using ListenerId = std::size_t;  // 0 names no listener

  float Width() const { return width_; }
  float Height() const { return height_; }
  // World units at scale 1; negative or non-finite sizes are logged and refused.
  void SetSize(float width, float height);
  Vector3 Offset() const { return offset_; }  // from the object, scaled with it; z unused
  void SetOffset(Vector3 offset) { offset_ = offset; }

  // Whether the point (x and y; z is ignored) lies inside or on the edge. An area of zero
  // width or height contains nothing.
  bool Contains(Vector3 worldPoint) const;

  ListenerId AddListener(Listener listener);
  void RemoveListener(ListenerId id);
  void RemoveAllListeners();
  // Runs the listeners if the area is active and enabled; returns whether it was.
  bool Tap();

 private:
  ListenerList<> listeners_;
  float width_ = 1.0f;
  float height_ = 1.0f;
  Vector3 offset_;
};

}  // namespace engine
